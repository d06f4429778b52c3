// SPDX-License-Identifier: MIT
#include "foldericons.h"

#include <QImage>
#include <QPixmap>

// The resources live in a static library: register them before the first use.
static void initFolderIconResources()
{
    Q_INIT_RESOURCE(images);
}

namespace blattwart {

namespace {

// The icon as drawn at build time for the display scales 1x to 4x (name.png, name@2x.png, ...).
QIcon builtIcon(const QString &name)
{
    initFolderIconResources();
    QIcon icon;
    for (int scale = 1; scale <= 4; ++scale) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        icon.addPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/blattwart/%1%2.png").arg(name, suffix))));
    }
    return icon;
}

} // namespace

QIcon openFolderIcon()
{
    return builtIcon(QStringLiteral("folder-open"));
}

QIcon closedFolderIcon()
{
    return builtIcon(QStringLiteral("folder-closed"));
}

} // namespace blattwart

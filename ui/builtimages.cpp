// SPDX-License-Identifier: MIT
#include "builtimages.h"

#include <QImageReader>

// The resources live in a static library: register them before the first use.
static void initBuiltImageResources()
{
    Q_INIT_RESOURCE(images);
}

namespace blattwart {

QImage builtImage(const QString &name, int scale)
{
    initBuiltImageResources();
    const QString suffix = scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString();
    QImageReader reader(QStringLiteral(":/blattwart/%1%2.png").arg(name, suffix), "png");
    reader.setAutoDetectImageFormat(false); // PNG only, as it was drawn
    return reader.read();
}

} // namespace blattwart

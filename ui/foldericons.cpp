#include "foldericons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library: register them before the first use.
static void initFolderIconResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace blattwart {

namespace {

// The icon at its own size and at twice it, for screens that scale by two.
QIcon renderedIcon(const QString &resource)
{
    initFolderIconResources();
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const QSize size : {FolderIconSize, FolderIconSize * 2}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon openFolderIcon()
{
    return renderedIcon(QStringLiteral(":/blattwart/folder-open.svg"));
}

QIcon closedFolderIcon()
{
    return renderedIcon(QStringLiteral(":/blattwart/folder-closed.svg"));
}

} // namespace blattwart

/*
 * Presents a marked QLabel to screen readers as a status bar named by its current text, and
 * announces changes of that text. A label must be marked before its accessible interface is first
 * asked for, since Qt keeps the one it made.
 */
#include "statusaccessible.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace blattwart {

namespace {

const char StatusLineProperty[] = "blattwartStatusLine";

class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *statusLineFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (label && label->property(StatusLineProperty).toBool())
        return new StatusLineAccessible(label);
    // Null leaves every other object to Qt's remaining factories.
    return nullptr;
}

} // namespace

void makeStatusLineAccessible(QLabel &statusLine)
{
    // The static's initialiser runs once, however many labels are marked.
    static const bool installed = [] {
        QAccessible::installFactory(statusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    statusLine.setProperty(StatusLineProperty, true);
}

void setStatusLineText(QLabel &statusLine, const QString &text)
{
    // An unchanged text raises no event, so it is not announced again.
    if (statusLine.text() == text)
        return;
    statusLine.setText(text);
    // Sent after setText(), because a reader may ask for the name in answer.
    QAccessibleEvent event(&statusLine, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace blattwart

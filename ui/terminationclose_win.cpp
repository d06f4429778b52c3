// SPDX-License-Identifier: MIT
#include "terminationclose.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <windows.h>

namespace blattwart {

namespace {

// The session ends (logging off, shutting down): Windows ends the program once the window has
// answered WM_ENDSESSION, so the window is closed while it answers.
class SessionEndClose final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SessionEndClose(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SessionEndClose() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(SessionEndClose)

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (type != "windows_generic_MSG" || msg->message != WM_ENDSESSION || msg->wParam == FALSE
            || !m_window)
            return false;
        m_window->setProperty(ClosingOnSignalProperty, true);
        m_window->close();
        return false; // Qt answers it too
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void closeOnTermination(QWidget *window)
{
    new SessionEndClose(window);
}

} // namespace blattwart

// SPDX-License-Identifier: MIT
#include "startargs.h"
#include "starttext.h"

#include <QList>
#include <QMessageLogContext>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace blattwart {

namespace {

// The toolkit's messages while the application object is made, and the handler before.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
// Valid between holdStartMessages and releaseStartMessages; a null handler passed back to Qt
// restores its default one.
QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The one fatal message while the application starts: no platform plugin could start,
        // so there is no display to show the window on.
        writeStartText(stderr, QStringLiteral("blattwart: keine Anzeige erreichbar (X11: DISPLAY, Wayland: "
                                   "WAYLAND_DISPLAY): das Fenster kann nicht erscheinen\n"));
        // Ends the process without destructors or exit handlers; messages held so far are dropped.
        std::_Exit(1);
    }
    // The category is copied because the list outlives the context; a null one is stored as empty
    // and becomes null again on release.
    g_heldMessages.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

} // namespace

QString startUsageText()
{
    return QStringLiteral(
        "Aufruf: blattwart [ORDNER | ZEICHNUNG]\n"
        "Zeigt, ob die Zeichnungen eines Ordners Modelle gleichen Namens enthalten.\n"
        "Ohne Angabe öffnet das Fenster den Ordner, der zuletzt offen war; mit ORDNER diesen,\n"
        "mit ZEICHNUNG deren Ordner, mit der Zeichnung ausgewählt.\n"
        "\n"
        "  --help     diese Hilfe zeigen und beenden\n"
        "  --version  die Version zeigen und beenden\n");
}

QString startVersionText()
{
    return QStringLiteral("blattwart " BLATTWART_VERSION "\n");
}

// Arguments are taken from left to right and the first deciding one ends the reading: "--help"
// after a folder still prints the help, but after an unknown option it is not reached.
StartRequest readStartArguments(const QStringList &arguments)
{
    StartRequest request;
    const auto usageError = [&request](const QString &problem) {
        writeStartText(stderr, QStringLiteral("blattwart: ") + problem + QStringLiteral("\n\n") + startUsageText());
        request.exitStatus = 64;
        // A place may have been accepted before the faulty argument.
        request.place.clear();
        return request;
    };
    bool optionsEnded = false;
    bool placeGiven = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument == QLatin1String("--help")) {
            writeStartText(stdout, startUsageText());
            return {0, {}};
        }
        if (!optionsEnded && argument == QLatin1String("--version")) {
            writeStartText(stdout, startVersionText());
            return {0, {}};
        }
        // A lone "-" counts as a place, and so does "-x" once "--" has been seen.
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return usageError(QStringLiteral("unbekannte Option „%1“").arg(argument));
        // An empty place in the request means the saved folder, so an empty argument cannot be
        // passed on as one.
        if (argument.isEmpty())
            return usageError(QStringLiteral("leerer Ordnername"));
        if (placeGiven)
            return usageError(QStringLiteral("nur ein Ordner oder eine Zeichnung: „%1“ ist zu viel").arg(argument));
        placeGiven = true;
        request.place = argument;
    }
    return request;
}

// Needs a release before the next hold; otherwise holdMessage would be stored as its own previous
// handler.
void holdStartMessages()
{
    g_heldMessages.clear();
    g_previousHandler = qInstallMessageHandler(holdMessage);
}

void releaseStartMessages()
{
    // The handler goes back first, or the messages sent below would be held again.
    qInstallMessageHandler(g_previousHandler);
    const QList<HeldMessage> held = std::exchange(g_heldMessages, {});
    for (const HeldMessage &message : held) {
        // The context keeps only a pointer, so these bytes must live until the message is out.
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace blattwart

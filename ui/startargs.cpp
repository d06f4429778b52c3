// SPDX-License-Identifier: MIT
#include "startargs.h"

#include <QFile>
#include <QList>
#include <QMessageLogContext>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace blattwart {

namespace {

// Writes text whole to standard output or error; on Windows, where the window program has no
// console of its own, to the console of the program that started it, when there is one.
void say(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    // A window program has standard handles only where its starter gave it some (a redirection,
    // a pipe); otherwise the text goes to the console of the program that started it, if any.
    HANDLE handle = ::GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        static const HANDLE console = ::AttachConsole(ATTACH_PARENT_PROCESS)
            ? ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr)
            : INVALID_HANDLE_VALUE;
        handle = console;
    }
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdWString();
        ::WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        // Into a file or a pipe: the bytes as UTF-8.
        const QByteArray bytes = text.toUtf8();
        ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
#else
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
#endif
}

// The toolkit's messages while the application object is made, and the handler before.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The one fatal message while the application starts: no platform plugin could start,
        // so there is no display to show the window on.
        say(stderr, QStringLiteral("blattwart: keine Anzeige erreichbar (X11: DISPLAY, Wayland: "
                                   "WAYLAND_DISPLAY): das Fenster kann nicht erscheinen\n"));
        std::_Exit(1);
    }
    g_heldMessages.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

} // namespace

void fillClosedStandardDescriptors()
{
#ifndef Q_OS_WIN
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one: the numbers below it are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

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

QStringList startArguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        ::LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
#endif
    return arguments;
}

StartRequest readStartArguments(const QStringList &arguments)
{
    StartRequest request;
    const auto usageError = [&request](const QString &problem) {
        say(stderr, QStringLiteral("blattwart: ") + problem + QStringLiteral("\n\n") + startUsageText());
        request.exitStatus = 64;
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
            say(stdout, startUsageText());
            return {0, {}};
        }
        if (!optionsEnded && argument == QLatin1String("--version")) {
            say(stdout, startVersionText());
            return {0, {}};
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return usageError(QStringLiteral("unbekannte Option „%1“").arg(argument));
        if (argument.isEmpty())
            return usageError(QStringLiteral("leerer Ordnername"));
        if (placeGiven)
            return usageError(QStringLiteral("nur ein Ordner oder eine Zeichnung: „%1“ ist zu viel").arg(argument));
        placeGiven = true;
        request.place = argument;
    }
    return request;
}

void holdStartMessages()
{
    g_heldMessages.clear();
    g_previousHandler = qInstallMessageHandler(holdMessage);
}

void releaseStartMessages()
{
    qInstallMessageHandler(g_previousHandler);
    const QList<HeldMessage> held = std::exchange(g_heldMessages, {});
    for (const HeldMessage &message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace blattwart

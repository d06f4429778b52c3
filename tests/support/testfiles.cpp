// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <engine/filenames.h>
#include <engine/pathprobe.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace blattwart::test {

// Gives the tests paths in the platform's form, files with given bytes, hidden entries, and ways
// to have access refused. On Windows access is refused by a handle that shares nothing; on POSIX
// by running a copied program, or this process for a while, as the user nobody. The ASSERT checks
// leave only the function they stand in, so a caller goes on after a failure unless it asks for
// it.
QString rootDrive()
{
#ifdef Q_OS_WIN
    return QDir::rootPath().left(2).toLower(); // "c:"
#else
    return QDir::rootPath();
#endif
}

// Joins with one slash and then converts: "C:/T" and "a/b" give "C:\T\a\b" on Windows. An empty
// relative leaves a separator at the end.
QString nativeFolder(const QString &base, const QString &relative)
{
    return QDir::toNativeSeparators(base + QLatin1Char('/') + relative);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    // Straight through the system: under Wine QFile's way costs several times as much, which
    // tells in the folders of 40,000 drawings.
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path.toStdString();
    DWORD written = 0;
    // An empty file is complete once created: WriteFile is skipped and written stays 0, the size
    // that the check expects.
    const BOOL ok = bytes.isEmpty() || WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    // Closed before the check, because a failing ASSERT returns at once and would leave the handle
    // open.
    CloseHandle(file);
    ASSERT_TRUE(ok && written == DWORD(bytes.size())) << path.toStdString();
#else
    // By the name's own bytes, also where they are no UTF-8 (see engine/filenames.h).
    std::FILE *file = std::fopen(nameToBytes(path).constData(), "wb");
    ASSERT_NE(file, nullptr) << path.toStdString();
    const std::size_t written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fclose(file);
    ASSERT_EQ(written, std::size_t(bytes.size())) << path.toStdString();
#endif
}

bool isThere(const QString &path)
{
    return probePath(path).kind != PathKind::Missing;
}

void hideLikeADotName(const QString &path)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(path); // kept while its text is in use
    const auto name = reinterpret_cast<LPCWSTR>(native.utf16());
    const DWORD attributes = GetFileAttributesW(name);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path.toStdString();
    // The flag is added to the attributes just read, so that others, such as read-only, stay set.
    ASSERT_TRUE(SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_HIDDEN)) << path.toStdString();
#else
    // On POSIX the name itself must do the hiding, so this only checks the part after the last
    // slash: "/t/.a" passes, "/t/a" and "/t/.a/" fail the test.
    ASSERT_TRUE(path.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.'))) << path.toStdString();
#endif
}

#ifdef Q_OS_WIN
// A share mode of 0 refuses other opens while the handle lives. If the path is missing or already
// open elsewhere in a conflicting way, the handle is invalid and isLocked() gives false.
LockedFile::LockedFile(const QString &path)
    : m_handle(CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr)) // a folder too
{
}

LockedFile::~LockedFile()
{
    if (isLocked())
        CloseHandle(m_handle);
}

bool LockedFile::isLocked() const { return m_handle != INVALID_HANDLE_VALUE; }
#else
QStringList asNobodyCommand()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return {};
    return {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
}

// Each step that fails leaves its reason and returns; m_path is set last, so a path that is not
// empty means that the trial run as nobody succeeded.
ProgramForNobody::ProgramForNobody(const QString &program)
{
    const QStringList asNobody = asNobodyCommand();
    if (asNobody.isEmpty()) {
        m_whyNot = QStringLiteral("no setpriv to run a program as the unprivileged user");
        return;
    }
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    const QString copy = m_dir.filePath(QFileInfo(program).fileName());
    // These are the permissions 0755. The folder needs them as much as the copy, since
    // QTemporaryDir creates it for its owner alone.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::copy(program, copy) || !QFile::setPermissions(copy, open) || !QFile::setPermissions(m_dir.path(), open)) {
        m_whyNot = QStringLiteral("cannot copy ") + program + QStringLiteral(" to ") + m_dir.path();
        return;
    }
    // The folders above the temporary one must let that user through as well.
    if (QProcess::execute(asNobody.first(), asNobody.mid(1) + QStringList{QStringLiteral("test"), QStringLiteral("-x"), copy})
        != 0) {
        m_whyNot = QStringLiteral("the unprivileged user cannot enter ") + QDir::tempPath()
            + QStringLiteral("; set TMPDIR to a folder it can enter");
        return;
    }
    m_path = copy;
}

ActingUnprivileged::ActingUnprivileged()
    : m_wasRoot(::geteuid() == 0)
{
    constexpr gid_t nobodyGroup = 65534;
    constexpr uid_t nobody = 65534;
    // The group changes first: once the effective user is nobody, the process has lost the right
    // to change its group.
    if (m_wasRoot)
        m_ok = ::setegid(nobodyGroup) == 0 && ::seteuid(nobody) == 0;
}

ActingUnprivileged::~ActingUnprivileged()
{
    // Asks m_wasRoot and not m_ok, so that a change that succeeded only for the group is undone
    // too. The user id comes back first, and with it the right to set the group.
    if (m_wasRoot) {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
}
#endif

} // namespace blattwart::test

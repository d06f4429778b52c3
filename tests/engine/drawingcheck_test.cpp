// SPDX-License-Identifier: MIT
#include <engine/askwithin.h>
#include <engine/drawingcheck.h>
#include <engine/drawingfile.h>
#include <engine/firstline.h>
#include <engine/systemerror.h>

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace blattwart;

using namespace std::string_literals;

namespace {

// Writes drawings into temporary folders, runs the check on them and compares verdict, base name,
// candidate and reason. A drawing is built around a tail that starts at character 725 of its first
// line; the check takes the base name from its second argument and the candidate from the file's
// bytes. Tables drive the path joining, the candidate rules and the entries that are not regular
// files, while single tests cover missing files, permissions, side effects, size and threads.
// Entries that could block an open are checked under a time limit, and permission cases run in a
// separate unprivileged process.
QByteArray bytesOf(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A file of the temporary folder in the platform's own form, as the window gives it ("\" on
// Windows, where the base-name rule takes "/" for an ordinary character).
QString filePath(const QTemporaryDir &dir, const QString &name)
{
    return QDir::toNativeSeparators(dir.filePath(name));
}

// The rows' drawings: the first line ends right after tail, and a second line follows.
const test::DrawingLayout Unpadded{0, "\r\n", "SECOND LINE PART\r\n"};

// A drawing whose first line holds tail from character 725, as the test's own bytes (a tail
// may hold NULs).
std::string drawing(const std::string &tail, const test::DrawingLayout &layout = Unpadded)
{
    // The conversions on both sides carry an explicit length, so a NUL in the tail does not cut
    // the drawing short.
    return test::drawingBytes(bytesOf(tail), layout).toStdString();
}

// The result of a check that must finish within a minute; nullopt when it did not. The check
// runs in a thread of its own that is let go on a timeout, so a hang fails the test instead of
// hanging it. The bound is far above any real check: under Wine on a loaded machine a thread
// and an open took over ten seconds now and then.
std::optional<CheckResult> checkWithinTimeLimit(const QString &path, const QString &nameSource)
{
    // The lambda holds its own copies of both strings, because a thread let go on a timeout may
    // still be running after the caller's variables are gone.
    return askWithin<CheckResult>(std::chrono::seconds(60), [path, nameSource] { return CheckDrawing(path, nameSource); });
}

// The drawing at `path` ("part.drw") is found unreadable without blocking, named after its file,
// with no model name and `reason` as the cause.
void expectUnreadablePart(const QString &path, const QString &reason)
{
    // The path is also the name source, so the expected base name PART holds only for a file
    // called "part.drw".
    const std::optional<CheckResult> result = checkWithinTimeLimit(path, path);
    // This must be a fatal assertion, since the lines below dereference the optional. It returns
    // from this helper only; the calling test goes on.
    ASSERT_TRUE(result.has_value()) << "the check blocked";
    EXPECT_EQ(result->Verdict, CheckVerdict::Unreadable);
    EXPECT_EQ(result->BaseName, QStringLiteral("PART"));
    EXPECT_TRUE(result->Candidate.isEmpty());
    EXPECT_EQ(result->Reason, reason);
}

// ----- EntryPath -----

struct JoinRow {
    PathStyle style;
    const char16_t *folder;
    const char16_t *name;
    const char16_t *expected;
};

void PrintTo(const JoinRow &row, std::ostream *os)
{
    *os << QString::fromUtf16(row.expected).toStdString();
}

class EntryPathJoin : public testing::TestWithParam<JoinRow> {};

TEST_P(EntryPathJoin, PutsOneSeparatorBetweenFolderAndName)
{
    const JoinRow row = GetParam();
    // The style comes from the row and not from the platform, so both tables run on every system.
    EXPECT_EQ(EntryPath(QString::fromUtf16(row.folder), QString::fromUtf16(row.name), row.style),
              QString::fromUtf16(row.expected));
}

// Only a folder of exactly three characters goes without a separator. "C:\" has three and gives
// "C:\a.drw"; "C:x" has three as well and gives "C:xa.drw", though it is no root. "C:\dir\" has
// seven, so a second backslash follows the one already there.
INSTANTIATE_TEST_SUITE_P(Windows, EntryPathJoin, testing::Values(
    JoinRow{PathStyle::Windows, u"C:\\", u"a.drw", u"C:\\a.drw"},
    JoinRow{PathStyle::Windows, u"C:\\dir", u"a.drw", u"C:\\dir\\a.drw"},
    JoinRow{PathStyle::Windows, u"C:\\Zeichnungen", u"Welle.drw", u"C:\\Zeichnungen\\Welle.drw"},
    JoinRow{PathStyle::Windows, u"D:\\", u"Welle.drw", u"D:\\Welle.drw"},
    JoinRow{PathStyle::Windows, u"C:x", u"a.drw", u"C:xa.drw"},   // the length alone decides
    JoinRow{PathStyle::Windows, u"C:\\dir\\", u"a.drw", u"C:\\dir\\\\a.drw"}));

// The three-character rule of Windows must not leak in here: "/ab" has three characters and still
// gets its separator. Of these folders only the root "/" is joined without one.
INSTANTIATE_TEST_SUITE_P(Posix, EntryPathJoin, testing::Values(
    JoinRow{PathStyle::Posix, u"/", u"a.drw", u"/a.drw"},
    JoinRow{PathStyle::Posix, u"/dir", u"a.drw", u"/dir/a.drw"},
    JoinRow{PathStyle::Posix, u"/home/k/Zeichnungen", u"Welle.drw", u"/home/k/Zeichnungen/Welle.drw"},
    JoinRow{PathStyle::Posix, u"/ab", u"a.drw", u"/ab/a.drw"}));

// ----- ModelNameFilter -----

TEST(ModelNameFilter, RemovesExactlyNineCharacters)
{
    // Holds each code from 0 to 255 once, in order, so the comparison shows both a character
    // wrongly removed and one wrongly kept. NUL is among them and has to survive the filter;
    // ending the name at a NUL is a separate step of the check.
    QString all;
    for (char16_t c = 0; c < 256; ++c)
        all.append(QChar(c));
    const QString kept = ModelNameFilter(all);
    QString expected;
    for (char16_t c = 0; c < 256; ++c) {
        // The nine removed characters are LF (10), CR (13), space (32), "!" (33) and the run from
        // 60 to 64, which is "<", "=", ">", "?" and "@". The neighbours ":" (58), ";" (59) and "A"
        // (65) stay.
        if (c != 10 && c != 13 && c != 32 && c != 33 && (c < 60 || c > 64))
            expected.append(QChar(c));
    }
    EXPECT_EQ(kept, expected);
    // The expected text is computed by the loop above, so the plain count of 247 also guards that
    // loop's own condition.
    EXPECT_EQ(kept.size(), 256 - 9);
}

// ----- the candidate rules -----

struct CandidateRow {
    const char *what;
    // Used twice: as the name of the file written to disk and as the name source handed to the
    // check.
    const char16_t *fileName;
    // A std::string and not a C string, so that rows can hold NULs. Such literals need the s
    // suffix, or they would end at the first NUL.
    std::string bytes;
    CheckVerdict verdict;
    const char16_t *baseName;
    // What is left of the name in the file after cutting, filtering and upper-casing. It is
    // compared even on a mismatch, so a row also pins why the names differ.
    const char16_t *candidate;
};

void PrintTo(const CandidateRow &row, std::ostream *os) { *os << row.what; }

class CandidateRules : public testing::TestWithParam<CandidateRow> {
protected:
    // The fixture is built anew for each row, so every row starts with an empty folder and no file
    // of an earlier row can take part.
    QTemporaryDir m_dir;
};

TEST_P(CandidateRules, DecideTheVerdict)
{
    const CandidateRow &row = GetParam();
    ASSERT_TRUE(m_dir.isValid());
    const QString fileName = QString::fromUtf16(row.fileName);
    const QString path = filePath(m_dir, fileName);
    test::writeFile(path, bytesOf(row.bytes));

    // The bare file name is the name source here, not the path. For ".drw" it gives an empty base
    // name, whereas the full path would give the folder's name and a separator.
    const CheckResult result = CheckDrawing(path, fileName);
    EXPECT_EQ(result.Verdict, row.verdict);
    EXPECT_EQ(result.BaseName, QString::fromUtf16(row.baseName));
    EXPECT_EQ(result.Candidate, QString::fromUtf16(row.candidate));
}

// With a base name of L characters the check looks at L+1 characters from 725 on, up to a CR or
// NUL, and filters afterwards. For PART that is five: "PART1" stays whole and differs, "PART XYZ"
// is cut to "PART " and matches, and "P A R T" is cut to "P A R", which leaves PAR. A base name
// that itself holds a filtered character cannot match: "MY PART " becomes MYPART. For an empty
// base name the window is one character, so "@A" matches and "aA" does not. An LF does not end the
// line; it counts as one of the 724 leading characters.
INSTANTIATE_TEST_SUITE_P(Drawings, CandidateRules, testing::Values(
    CandidateRow{"name then a space", u"part.drw", drawing("PART "), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"lower case", u"part.drw", drawing("part "), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"mixed case", u"part.drw", drawing("PaRt "), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"name goes on by a digit", u"part.drw", drawing("PART1"), CheckVerdict::Mismatch, u"PART", u"PART1"},
    CandidateRow{"name goes on by a letter", u"part.drw", drawing("PARTX"), CheckVerdict::Mismatch, u"PART", u"PARTX"},
    CandidateRow{"then less-than", u"part.drw", drawing("PART<"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then equals", u"part.drw", drawing("PART="), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then greater-than", u"part.drw", drawing("PART>"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then question mark", u"part.drw", drawing("PART?"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then at", u"part.drw", drawing("PART@"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then exclamation mark", u"part.drw", drawing("PART!"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then LF", u"part.drw", drawing("PART\n"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"then colon stays", u"part.drw", drawing("PART:"), CheckVerdict::Mismatch, u"PART", u"PART:"},
    CandidateRow{"then semicolon stays", u"part.drw", drawing("PART;"), CheckVerdict::Mismatch, u"PART", u"PART;"},
    CandidateRow{"then dot stays", u"part.drw", drawing("PART."), CheckVerdict::Mismatch, u"PART", u"PART."},
    CandidateRow{"then underscore stays", u"part.drw", drawing("PART_"), CheckVerdict::Mismatch, u"PART", u"PART_"},
    CandidateRow{"then hyphen stays", u"part.drw", drawing("PART-"), CheckVerdict::Mismatch, u"PART", u"PART-"},
    CandidateRow{"then tab stays", u"part.drw", drawing("PART\t"), CheckVerdict::Mismatch, u"PART", u"PART\t"},
    CandidateRow{"space inside", u"part.drw", drawing("PA RT"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"filtered character inside", u"part.drw", drawing("PA<RT"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"short name", u"part.drw", drawing("PAR "), CheckVerdict::Mismatch, u"PART", u"PAR"},
    CandidateRow{"window is L+1 before filtering", u"part.drw", drawing("P A R T"), CheckVerdict::Mismatch, u"PART", u"PAR"},
    CandidateRow{"beyond the window ignored", u"part.drw", drawing("PART XYZ"), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"CR right after the name", u"part.drw", drawing("PART", {0, "\r", "X\r\n"}), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"file ends after the name", u"part.drw", drawing("PART", test::EndsAfterTheFirstLine), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"NUL right after the name", u"part.drw", drawing("PART\0"s), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"NUL at character 727", u"part.drw", drawing("PA\0RT"s), CheckVerdict::Mismatch, u"PART", u"PA"},
    CandidateRow{"NUL at character 725", u"part.drw", drawing("\0PART"s), CheckVerdict::Mismatch, u"PART", u""},
    CandidateRow{"CR early in the file", u"part.drw", "abc\r" + drawing("PART "), CheckVerdict::Mismatch, u"PART", u""},
    CandidateRow{"line of 724 characters", u"part.drw", drawing("", {0, "\r", "PART \r"}), CheckVerdict::Mismatch, u"PART", u""},
    CandidateRow{"file begins with CR", u"part.drw", "\r" + drawing("PART "), CheckVerdict::Mismatch, u"PART", u""},
    CandidateRow{"LF early is a character", u"part.drw", "\n" + std::string(723, 'x') + "PART \r", CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"empty file", u"part.drw", "", CheckVerdict::Mismatch, u"PART", u""},
    CandidateRow{"upper-case extension", u"Part.DRW", drawing("PART "), CheckVerdict::Match, u"PART", u"PART"},
    CandidateRow{"version number", u"welle.drw.3", drawing("WELLE "), CheckVerdict::Match, u"WELLE", u"WELLE"},
    CandidateRow{"semicolon in the name", u"a;b.drw", drawing("a;b "), CheckVerdict::Match, u"A;B", u"A;B"},
    CandidateRow{"umlaut lower case", u"\u00e4rger.drw", drawing("\xe4rger "), CheckVerdict::Match, u"\u00c4RGER", u"\u00c4RGER"},
    CandidateRow{"umlaut upper case", u"\u00e4rger.drw", drawing("\xc4RGER "), CheckVerdict::Match, u"\u00c4RGER", u"\u00c4RGER"},
    CandidateRow{"umlaut in place of a letter", u"part.drw", drawing("P\xc4RT "), CheckVerdict::Mismatch, u"PART", u"P\u00c4RT"},
    CandidateRow{"s caron lower case", u"\u0161uma.drw", drawing("\x9auma "), CheckVerdict::Match, u"\u0160UMA", u"\u0160UMA"},
    CandidateRow{"s caron upper case", u"\u0161uma.drw", drawing("\x8aUMA "), CheckVerdict::Match, u"\u0160UMA", u"\u0160UMA"},
    CandidateRow{"y diaeresis lower case", u"\u00ff.drw", drawing("\xff "), CheckVerdict::Match, u"\u0178", u"\u0178"},
    CandidateRow{"y diaeresis upper case", u"\u00ff.drw", drawing("\x9f "), CheckVerdict::Match, u"\u0178", u"\u0178"},
    CandidateRow{"sharp s stays", u"fu\u00df.drw", drawing("fu\xdf "), CheckVerdict::Match, u"FU\u00df", u"FU\u00df"},
    CandidateRow{"sharp s is not SS", u"fu\u00df.drw", drawing("FUSS "), CheckVerdict::Mismatch, u"FU\u00df", u"FUSS"},
    CandidateRow{"base name with a space", u"my part.drw", drawing("MY PART "), CheckVerdict::Mismatch, u"MY PART", u"MYPART"},
    CandidateRow{"base name with an at", u"my@part.drw", drawing("MY@PART "), CheckVerdict::Mismatch, u"MY@PART", u"MYPART"},
    CandidateRow{"empty base name, short line", u".drw", "short\r" + drawing("A"), CheckVerdict::Match, u"", u""},
    CandidateRow{"empty base name, NUL", u".drw", drawing("\0A"s), CheckVerdict::Match, u"", u""},
    CandidateRow{"empty base name, space", u".drw", drawing(" A"), CheckVerdict::Match, u"", u""},
    CandidateRow{"empty base name, at", u".drw", drawing("@A"), CheckVerdict::Match, u"", u""},
    CandidateRow{"empty base name, letter", u".drw", drawing("aA"), CheckVerdict::Mismatch, u"", u"A"},
    CandidateRow{"empty base name, empty file", u".drw", "", CheckVerdict::Match, u"", u""}));

// The same content is checked under two names, so the differing results come from the name source
// alone.
TEST(CheckDrawing, FullPathAsNameSourceGivesTheSweepsBaseName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dotted = filePath(dir, QStringLiteral(".drw"));
    const QString plain = filePath(dir, QStringLiteral("part.drw"));
    test::writeDrawing(dotted, "PART ", Unpadded);
    test::writeDrawing(plain, "PART ", Unpadded);

    EXPECT_EQ(CheckDrawing(plain, plain).BaseName, QStringLiteral("PART"));
    // The dot cut leaves the separator last; the base name is the folder's name and "/".
    const CheckResult sweep = CheckDrawing(dotted, dotted);
    // Upper-casing covers the folder part too, so the expected text is the temporary folder's name
    // in upper case followed by the separator.
    EXPECT_EQ(sweep.BaseName, QFileInfo(dir.path()).fileName().toUpper() + QDir::separator());
    EXPECT_EQ(sweep.Verdict, CheckVerdict::Mismatch);
}

// ----- missing, unreadable -----

TEST(CheckDrawing, MissingFileOrFolderIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A regular file that a row below uses as if it were a folder, which the system reports
    // differently from a name that does not exist.
    test::writeFile(filePath(dir, QStringLiteral("file")), "");
    const struct {
        const char *name;
        QString reason;
    } missing[] = {
#ifdef Q_OS_WIN
        // The system's own texts: "The system cannot find the file specified", and so on.
        {"missing.drw", systemErrorText(ERROR_FILE_NOT_FOUND)},
        {"missing\\part.drw", systemErrorText(ERROR_PATH_NOT_FOUND)},
        {"file\\part.drw", systemErrorText(ERROR_PATH_NOT_FOUND)},
#else
        {"missing.drw", "No such file or directory"},
        {"missing/part.drw", "No such file or directory"},
        {"file/part.drw", "Not a directory"},
        {"dangling.drw", "No such file or directory"},
#endif
    };
#ifndef Q_OS_WIN
    // The link itself exists but its target does not. Opening follows the link, so the check must
    // treat it like a missing file and skip it.
    ASSERT_EQ(::symlink("nowhere.drw", QFile::encodeName(filePath(dir, QStringLiteral("dangling.drw"))).constData()), 0);
#endif
    for (const auto &[name, reason] : missing) {
        // The rows already spell inner separators in the platform's form, so only the folder needs
        // converting before the name is appended.
        const QString path = QDir::toNativeSeparators(dir.path()) + QDir::separator() + QLatin1String(name);
        // Makes sure the row really describes something missing before the check is asked about
        // it.
        EXPECT_FALSE(test::isThere(path)) << name;
        const CheckResult result = CheckDrawing(path, path);
        EXPECT_EQ(result.Verdict, CheckVerdict::Skipped) << name;
        // A skipped drawing carries no base name, unlike an unreadable one, which is reported
        // under its name. The reason is filled in for both.
        EXPECT_TRUE(result.BaseName.isEmpty()) << name;
        EXPECT_TRUE(result.Candidate.isEmpty()) << name;
        EXPECT_EQ(result.Reason, reason) << name;
    }
    EXPECT_FALSE(test::isThere(QString()));
    // An empty path is no special error: it is skipped like any other file that is not there.
    EXPECT_EQ(CheckDrawing(QString(), QString()).Verdict, CheckVerdict::Skipped);
}

// The counterpart of the missing rows. Other tests use isThere to prove that an entry exists
// before they expect it to be unreadable, so it must say yes to an empty file and to a folder.
TEST(CheckDrawing, FilesAndFoldersAreThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::writeFile(filePath(dir, QStringLiteral("part.drw")), "");
    EXPECT_TRUE(test::isThere(filePath(dir, QStringLiteral("part.drw"))));
    EXPECT_TRUE(test::isThere(dir.path()));
}

struct UnreadableRow {
    const char *what;
    // Creates the entry at the given path, which is in the file system's encoding. A plain
    // function pointer is enough, as the makers keep no state.
    int (*make)(const QByteArray &path); // 0 on success
    const char *reason;
};

void PrintTo(const UnreadableRow &row, std::ostream *os) { *os << row.what; }

class UnreadableDrawing : public testing::TestWithParam<UnreadableRow> {};

TEST_P(UnreadableDrawing, IsNeverReadAndNeverBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The fixed name matters, because expectUnreadablePart expects the base name PART.
    const QString path = filePath(dir, QStringLiteral("part.drw"));
    ASSERT_EQ(GetParam().make(QFile::encodeName(path)), 0) << std::strerror(errno);
    // Proves that the entry is there, so that the verdict to expect is unreadable and not skipped.
    EXPECT_TRUE(test::isThere(path));

    expectUnreadablePart(path, QLatin1String(GetParam().reason));
}

#ifdef Q_OS_WIN
// The maker's signature takes encoded bytes on both platforms, so the path is decoded again for
// QDir.
int makeFolder(const QByteArray &path) { return QDir().mkdir(QFile::decodeName(path)) ? 0 : -1; }

INSTANTIATE_TEST_SUITE_P(NotRegularFiles, UnreadableDrawing, testing::Values(
    UnreadableRow{"a folder", makeFolder, "Is a directory"}));

// Another program holds the drawing open and shares it with nobody (an editor saving it, a
// copy in progress): the check cannot open it and says so.
TEST(CheckDrawing, DrawingHeldOpenWithoutReadSharingIsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir::toNativeSeparators(filePath(dir, QStringLiteral("part.drw")));
    // The content would match, so the lock alone can be the cause of the unreadable verdict.
    test::writeDrawing(path, "PART ", Unpadded);
    {
        // The lock lasts until the end of this block; the check after the block relies on its
        // being released there.
        const test::LockedFile lock(path);
        ASSERT_TRUE(lock.isLocked());
        EXPECT_TRUE(test::isThere(path));

        // "The process cannot access the file because it is being used by another process"
        expectUnreadablePart(path, systemErrorText(ERROR_SHARING_VIOLATION));
    }
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Match); // let go: readable again
}
#else
int makeFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0755); }
// Nobody ever writes to this FIFO. A plain blocking open for reading would wait for a writer
// without end, which is what the time limit is there to catch.
int makeFifo(const QByteArray &path) { return ::mkfifo(path.constData(), 0644); }
// The device delivers NULs without end and never a CR. The check has to judge the target and not
// the link, as a link to a regular file is a different matter.
int makeDeviceLink(const QByteArray &path) { return ::symlink("/dev/zero", path.constData()); }
int makeSocket(const QByteArray &path)
{
    // Zeroing the whole structure also supplies the NUL that ends the path copied in below.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path field is a small fixed array. A path exactly as long as the array is refused too,
    // since no room would be left for the closing NUL.
    if (std::size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the entry in the folder. The entry outlives the descriptor, so the
    // socket can be closed at once and is still there for the check.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    ::close(fd);
    return bound;
}

// A folder has a reason of its own; the other three kinds share one text. Each row needs its maker
// to succeed before the check is run.
INSTANTIATE_TEST_SUITE_P(NotRegularFiles, UnreadableDrawing, testing::Values(
    UnreadableRow{"a folder", makeFolder, "Is a directory"},
    UnreadableRow{"a FIFO", makeFifo, "Not a regular file"},
    UnreadableRow{"a link to a device", makeDeviceLink, "Not a regular file"},
    UnreadableRow{"a socket", makeSocket, "Not a regular file"}));
#endif

#ifndef Q_OS_WIN
// What an unprivileged user's check of path gives: the verdict, the base name and the reason;
// a verdict of -1 when the check could not run.
struct UnprivilegedResult {
    int verdict = -1;
    QString baseName;
    QString reason;
};

// Starts the helper program named by the build's macro with the path as its only argument and
// reads three lines back: the verdict as a number, the base name and the reason. The number is
// compared with CheckVerdict cast to int, so helper and test must be built from the same enum.
UnprivilegedResult checkUnprivileged(const QString &path)
{
    QProcess check;
    check.start(QStringLiteral(UNPRIVILEGED_CHECK), {path});
    // A helper that does not start, does not finish within ten seconds or ends with an exit code
    // other than 0 counts as not run, which leaves the verdict at -1.
    if (!check.waitForFinished(10000) || check.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromUtf8(check.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Output that ends with a line break splits into one more, empty, piece, so the test is for
    // too few lines and not for exactly three.
    if (lines.size() < 3)
        return {};
    return {lines.at(0).toInt(), lines.at(1), lines.at(2)};
}

TEST(CheckDrawing, FileWithoutReadPermissionIsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The unprivileged user must be able to reach the files, only not read the locked one.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The control: the same folder and the same user, but a file that may be read.
    const QString readable = filePath(dir, QStringLiteral("part.drw"));
    const QString locked = filePath(dir, QStringLiteral("locked.drw"));
    test::writeDrawing(readable, "PART ", Unpadded);
    test::writeDrawing(locked, "LOCKED ", Unpadded);
    // Mode 0 takes every permission away. Root is not held back by that, which is why the check
    // runs as another user and not within the test.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);

    // If even the readable drawing gives no match, a refusal for the locked one would prove
    // nothing, so the test is skipped and does not fail.
    if (checkUnprivileged(readable).verdict != int(CheckVerdict::Match))
        GTEST_SKIP() << "no unprivileged user can reach " << dir.path().toStdString();
    const UnprivilegedResult result = checkUnprivileged(locked);
    EXPECT_EQ(result.verdict, int(CheckVerdict::Unreadable));
    // The base name comes from the path, so it is known although not one byte of the file could be
    // read.
    EXPECT_EQ(result.baseName, QStringLiteral("LOCKED"));
    EXPECT_EQ(result.reason, QStringLiteral("Permission denied"));
}

// A folder that can be listed but not entered (r-- for the user): its drawings are there, the
// system only will not say more. Unreadable, with the base name, never passed over as missing.
TEST(CheckDrawing, DrawingInAFolderThatCannotBeEnteredIsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString readable = filePath(dir, QStringLiteral("part.drw"));
    test::writeDrawing(readable, "PART ", Unpadded);
    const QString folder = filePath(dir, QStringLiteral("listable"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inside = folder + QStringLiteral("/achse.drw");
    // Has to be written before the mode changes below, because afterwards an ordinary user could
    // no longer create a file in the folder.
    test::writeDrawing(inside, "ACHSE ", Unpadded);
    // Read without execute permission: the names can be listed, but nothing inside can be opened
    // or looked up.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0444), 0);

    // All three checks run while the folder is closed, and their results are judged only after the
    // mode is restored. A skip or a failed expectation therefore cannot leave behind a folder that
    // the temporary directory is unable to empty.
    const bool reachable = checkUnprivileged(readable).verdict == int(CheckVerdict::Match);
    const UnprivilegedResult result = checkUnprivileged(inside);
    const UnprivilegedResult missing = checkUnprivileged(folder + QStringLiteral("/gone.drw"));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (!reachable)
        GTEST_SKIP() << "no unprivileged user can reach " << dir.path().toStdString();
    EXPECT_EQ(result.verdict, int(CheckVerdict::Unreadable));
    EXPECT_EQ(result.baseName, QStringLiteral("ACHSE"));
    EXPECT_EQ(result.reason, QStringLiteral("Permission denied"));
    // Whether a name is there cannot be told either: the same answer, never a silent skip.
    EXPECT_EQ(missing.verdict, int(CheckVerdict::Unreadable));
}
#endif

// ----- reading -----

TEST(CheckDrawing, LeavesTheDrawingUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = filePath(dir, QStringLiteral("part.drw"));
    // The extra 5000 bytes lie beyond the first line, so a change behind the part that matters to
    // the check would show as well.
    const QByteArray bytes = test::drawingBytes("PART ", Unpadded) + QByteArray(5000, 'y');
    test::writeFile(path, bytes);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A date far in the past makes any later write visible, as it would set the current time.
        // The 123 milliseconds also reveal a time that was put back only to the second.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0, 123)),
                                     QFileDevice::FileModificationTime));
    }
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(path);
    WIN32_FILE_ATTRIBUTE_DATA before {};
    // Taken after the block above has closed the file and set its time, so the snapshot is the
    // state the check finds.
    ASSERT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(native.utf16()), GetFileExInfoStandard, &before));
#else
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
#endif

    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Match);
    // The second check ends in a mismatch, so both outcomes are covered before the state is
    // compared.
    EXPECT_EQ(CheckDrawing(path, QStringLiteral("other.drw")).Verdict, CheckVerdict::Mismatch);

#ifdef Q_OS_WIN
    WIN32_FILE_ATTRIBUTE_DATA after {};
    ASSERT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(native.utf16()), GetFileExInfoStandard, &after));
    EXPECT_EQ(after.nFileSizeLow, before.nFileSizeLow);
    EXPECT_EQ(after.nFileSizeHigh, before.nFileSizeHigh);
    EXPECT_EQ(after.dwFileAttributes, before.dwFileAttributes);
    // Write and creation time must stay the same. The access time is not compared, because merely
    // reading a file may move it.
    EXPECT_EQ(CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0);
    EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &before.ftCreationTime), 0);
#else
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The status change time moves with any change to the file's metadata and cannot be set by
    // ordinary calls, so it would betray even a modification time that was changed and then
    // restored.
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
#endif
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal sizes and times do not prove equal content, so the bytes are compared too.
    EXPECT_EQ(file.readAll(), bytes);
}

#ifdef Q_OS_WIN
// A drawing that the check left open could not be opened without sharing, nor deleted.
TEST(CheckDrawing, LeavesNoFileOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One name for each way through the check: a match, a mismatch, an empty file, a folder that
    // is unreadable and a file that is missing.
    const char *names[] = {"part.drw", "other.drw", "empty.drw", "folder.drw", "missing.drw"};
    test::writeDrawing(filePath(dir, QStringLiteral("part.drw")), "PART ", Unpadded);
    test::writeDrawing(filePath(dir, QStringLiteral("other.drw")), "PART ", Unpadded);
    test::writeFile(filePath(dir, QStringLiteral("empty.drw")), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.drw")));
    for (int round = 0; round < 20; ++round) {
        for (const char *name : names) {
            const QString path = QDir::toNativeSeparators(filePath(dir, QLatin1String(name)));
            ASSERT_TRUE(checkWithinTimeLimit(path, path).has_value()) << name << " blocked";
        }
    }
    for (const char *name : {"part.drw", "other.drw", "empty.drw"}) {
        const QString path = filePath(dir, QLatin1String(name));
        // The lock is a temporary that ends with this statement, so it no longer stands in the way
        // when the file is removed next.
        EXPECT_TRUE(test::LockedFile(path).isLocked()) << name << " is still open";
        EXPECT_TRUE(QFile::remove(path)) << name;
    }
    // The folder cannot be tested with a file lock; being able to remove it stands in for that.
    EXPECT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("folder.drw")));
}
#else
TEST(CheckDrawing, LeavesNoFileOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (!QDir(QStringLiteral("/proc/self/fd")).exists())
        GTEST_SKIP() << "no /proc/self/fd";
    test::writeDrawing(filePath(dir, QStringLiteral("part.drw")), "PART ", Unpadded);
    test::writeDrawing(filePath(dir, QStringLiteral("other.drw")), "PART ", Unpadded);
    test::writeFile(filePath(dir, QStringLiteral("empty.drw")), "");
    // The folder and the FIFO are refused by the check, so they cover the ways out on which no
    // line is read.
    ASSERT_EQ(makeFolder(QFile::encodeName(filePath(dir, QStringLiteral("folder.drw")))), 0);
    ASSERT_EQ(makeFifo(QFile::encodeName(filePath(dir, QStringLiteral("fifo.drw")))), 0);

    // Whatever descriptor the listing itself needs weighs the same in both counts, so the
    // comparison is not affected.
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    };
    // Counted after all the files have been made, so that only the checks lie between the two
    // counts.
    const qsizetype before = openFiles();
    for (int round = 0; round < 20; ++round) {
        for (const char *name : {"part.drw", "other.drw", "empty.drw", "folder.drw", "fifo.drw", "missing.drw"}) {
            const QString path = filePath(dir, QLatin1String(name));
            ASSERT_TRUE(checkWithinTimeLimit(path, path).has_value()) << name << " blocked";
        }
    }
    // Twenty rounds make a leak stand out: a drawing left open once per round would raise the
    // count by twenty.
    EXPECT_EQ(openFiles(), before);
}
#endif

// The check needs only the start of the line, so a file whose first line never ends must give its
// verdict without being read to the end.
TEST(CheckDrawing, HugeDrawingWithoutCrIsCheckedFromItsStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = filePath(dir, QStringLiteral("part.drw"));
    test::writeDrawing(path, "PART ", test::EndsAfterTheFirstLine);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit
        // int can hold. The size thus also lies just past the range of signed 32-bit offsets.
        if (!file.resize(qint64(2) << 30)) // sparse: the rest reads as NULs, and no CR
            GTEST_SKIP() << "no room for a 2 GiB sparse file";
    }
    const CheckResult result = CheckDrawing(path, path);
    EXPECT_EQ(result.Verdict, CheckVerdict::Match);
    // The five-character window holds "PART " and ends before the NULs that the enlargement added.
    EXPECT_EQ(result.Candidate, QStringLiteral("PART"));
}

TEST(ReadFirstLine, ReadsNoMoreThanAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString longLine = filePath(dir, QStringLiteral("long.drw"));
    const QString shortLine = filePath(dir, QStringLiteral("short.drw"));
    const QString empty = filePath(dir, QStringLiteral("empty.drw"));
    test::writeFile(longLine, QByteArray(5000, 'a') + "\rb");
    // The LF stays within the line and the CR ends it, so the expected result is "ab", LF, "cd",
    // without the CR.
    test::writeFile(shortLine, "ab\ncd\ref");
    test::writeFile(empty, "");

    detail::DrawingFile drawingLong(longLine);
    // The reader works on a file that is already open, so the state is settled before the first
    // read.
    ASSERT_EQ(drawingLong.state(), detail::DrawingFile::State::Open);
    // The line has 5000 characters before its CR, and exactly the 729 asked for come back.
    EXPECT_EQ(detail::ReadFirstLine(drawingLong, 729), QString(729, QLatin1Char('a')));
    detail::DrawingFile drawingShort(shortLine);
    EXPECT_EQ(detail::ReadFirstLine(drawingShort, 729), QStringLiteral("ab\ncd"));
    detail::DrawingFile drawingEmpty(empty);
    // An empty file gives an empty line and not an error, which is why the check calls such a
    // drawing a mismatch and not unreadable.
    EXPECT_EQ(detail::ReadFirstLine(drawingEmpty, 729), QString());
}

TEST(CheckDrawing, RunsOnManyThreadsAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int files = 64;
    for (int i = 0; i < files; ++i) {
        const QByteArray model = "D" + QByteArray::number(i);
        // The space after the number ends the name: for "d1" the window is three characters, "D1
        // ", and the filter leaves D1.
        test::writeDrawing(filePath(dir, QStringLiteral("d%1.drw").arg(i)), model + ' ');
    }
    std::vector<std::future<int>> workers;
    for (int t = 0; t < 8; ++t) {
        // The folder is captured by reference, which holds because it is declared before the
        // futures and so outlives them; a future from std::async waits for its thread when
        // destroyed. The thread number is copied, as the loop goes on changing it.
        workers.push_back(std::async(std::launch::async, [&dir, t] {
            int wrong = 0;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < files; ++i) {
                    // Each thread starts at a different drawing and wraps around, so every thread
                    // visits all 64 while others are reading the same files. Thread 7, for
                    // instance, begins at d7 and ends each round with d6.
                    const QString path = filePath(dir, QStringLiteral("d%1.drw").arg((i + t) % files));
                    const CheckResult result = CheckDrawing(path, path);
                    // The candidate is compared as well, since a mix-up between threads could show
                    // in the text. Each thread makes 20 times 64, or 1280, checks and returns one
                    // number of failures for the main thread to judge.
                    if (result.Verdict != CheckVerdict::Match
                        || result.Candidate != QStringLiteral("D%1").arg((i + t) % files))
                        ++wrong;
                }
            }
            return wrong;
        }));
    }
    for (auto &worker : workers)
        EXPECT_EQ(worker.get(), 0);
}

TEST(DrawingCheck, ModelNameStartsAtCharacter725)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = filePath(dir, QStringLiteral("part.drw"));
    test::writeDrawing(path, "PART");
    EXPECT_EQ(ModelNameOffset, 725);
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Match);
    test::writeFile(path, "x" + test::drawingBytes("PART"));
    // The added byte moves the name to character 726. The window of five now begins on the last
    // character of the filler and still takes in all four letters, so an offset wrong by one would
    // show at once as XPART.
    EXPECT_EQ(CheckDrawing(path, path).Candidate, QStringLiteral("XPART"));
}

} // namespace

#include "drawingfile.h"

#include <QDir>

#include <windows.h>

namespace blattwart::detail {

namespace {

QString nativePath(const QString &path) { return QDir::toNativeSeparators(path); }

const wchar_t *wide(const QString &path) { return reinterpret_cast<const wchar_t *>(path.utf16()); }

} // namespace

bool fileLengthKnown(const QString &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(wide(nativePath(path)), GetFileExInfoStandard, &data) != 0;
}

DrawingFile::DrawingFile(const QString &path)
{
    const QString native = nativePath(path);
    // Others may go on reading, writing or deleting the drawing while we read it. A folder
    // does not open without FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(wide(native), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Only the length query tells a missing drawing from one that cannot be opened.
        WIN32_FILE_ATTRIBUTE_DATA data;
        const bool known = GetFileAttributesExW(wide(native), GetFileExInfoStandard, &data) != 0;
        m_state = known ? State::Unreadable : State::Missing;
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) { // a device or pipe: never read
        CloseHandle(handle);
        m_state = State::Unreadable;
        return;
    }
    m_handle = handle;
    m_state = State::Open;
}

DrawingFile::~DrawingFile()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
}

qsizetype DrawingFile::readFromStart(char *buffer, qsizetype size)
{
    if (m_state != State::Open)
        return -1;
    qsizetype done = 0;
    while (done < size) {
        const DWORD want = DWORD(qMin<qsizetype>(size - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(m_handle), buffer + done, want, &got, nullptr))
            return -1;
        if (got == 0)
            break; // end of file
        done += got;
    }
    return done;
}

} // namespace blattwart::detail

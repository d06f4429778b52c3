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
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(wide(native), GetFileExInfoStandard, &data) == 0)
        return; // Missing
    m_state = State::Unreadable;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return;
    // Others may go on reading, writing or deleting the drawing while we read it.
    HANDLE handle = CreateFileW(wide(native), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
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

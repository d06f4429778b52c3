// SPDX-License-Identifier: MIT
#include "drawingfile.h"
#include "folderentries.h"
#include "systemerror.h"
#include "win32path.h"

#include <windows.h>

namespace blattwart::detail {

namespace {

QString nativePath(const QString &path) { return win32Path(path); }

// Hands the DWORD to the int version shared with the folder listing. The detail:: is needed:
// without it the call would find this function again and never end.
bool isAbsence(DWORD error) { return detail::isAbsence(int(error)); }

// Asked only for what is not FILE_TYPE_DISK. An unknown type, which is also what a failing
// GetFileType gives, ends as Other.
RegularFileRead::Kind kindOf(DWORD fileType)
{
    if (fileType == FILE_TYPE_PIPE)
        return RegularFileRead::Kind::Fifo;
    if (fileType == FILE_TYPE_CHAR)
        return RegularFileRead::Kind::Device;
    return RegularFileRead::Kind::Other;
}

} // namespace

// A folder ends as Refused, not as NotAFile, because CreateFileW does not open one with these
// flags.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFileRead result;
    // Others may go on reading, writing or deleting the file while we read it.
    const HANDLE handle = CreateFileW(wide(nativePath(path)), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        result.reason = systemErrorText(int(GetLastError()));
        return result; // Refused
    }
    // The size only spares reading a file already known to be too long. If the query fails, or the
    // file grows after it, readUpTo still notices the excess.
    LARGE_INTEGER size{};
    const DWORD fileType = GetFileType(handle);
    if (fileType != FILE_TYPE_DISK) { // a device or pipe: never read
        result.outcome = RegularFileRead::Outcome::NotAFile;
        result.kind = kindOf(fileType);
    } else if (GetFileSizeEx(handle, &size) && size.QuadPart > maxBytes) {
        result.outcome = RegularFileRead::Outcome::TooLarge;
    } else {
        readUpTo(maxBytes, result, [handle](char *buffer, qsizetype most, QString &reason) -> qsizetype {
            DWORD got = 0;
            if (!ReadFile(handle, buffer, DWORD(qMin<qsizetype>(most, 1 << 30)), &got, nullptr)) {
                reason = systemErrorText(int(GetLastError()));
                return -1;
            }
            return qsizetype(got);
        });
    }
    CloseHandle(handle);
    return result;
}

// The open is tried once, without waiting out a shortage, so the state ends as Missing, Unreadable
// or Open, never Exhausted.
DrawingFile::DrawingFile(const QString &path)
{
    const QString native = nativePath(path);
    // Others may go on reading, writing or deleting the drawing while we read it. A folder
    // does not open without FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(wide(native), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Kept before the attribute query below, which sets a last error of its own.
        const DWORD openError = GetLastError();
        if (isAbsence(openError)) {
            m_reason = systemErrorText(int(openError));
            // m_state still has its initial Missing, so returning is enough, here and after the
            // query.
            return; // Missing
        }
        // The open was refused: the length query tells whether the drawing went meanwhile,
        // and whether it is a folder.
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (GetFileAttributesExW(wide(native), GetFileExInfoStandard, &data) == 0) {
            const DWORD error = GetLastError();
            if (isAbsence(error)) {
                m_reason = systemErrorText(int(error));
                return;
            }
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            m_reason = notRegularReason(true);
            m_state = State::Unreadable;
            return;
        }
        // The query did not show the drawing to be gone or a folder, so the open's own error is
        // the one to report.
        m_reason = systemErrorText(int(openError));
        m_state = State::Unreadable;
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) { // a device or pipe: never read
        // Closed here because the destructor closes only in state Open, which this path never
        // reaches.
        CloseHandle(handle);
        m_reason = notARegularFileText();
        m_state = State::Unreadable;
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_state = State::Open;
}

DrawingFile::~DrawingFile()
{
    if (m_state == State::Open)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

qsizetype DrawingFile::readFromStart(char *buffer, qsizetype size)
{
    if (m_state != State::Open)
        return -1;
    qsizetype done = 0;
    while (done < size) {
        // ReadFile counts in a DWORD, so a larger size must not be cut by the cast: 3 GiB are
        // asked for as three reads of 1 GiB.
        const DWORD want = DWORD(qMin<qsizetype>(size - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(m_handle), buffer + done, want, &got, nullptr)) {
            // Bytes from earlier rounds may already be in the buffer, but the caller gets only -1
            // and the reason.
            m_reason = systemErrorText(int(GetLastError()));
            return -1;
        }
        if (got == 0)
            break; // end of file
        done += got;
    }
    return done;
}

} // namespace blattwart::detail

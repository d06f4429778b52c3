// SPDX-License-Identifier: MIT
#include "drawingfile.h"
#include "folderentries.h"
#include "systemerror.h"
#include "win32path.h"

#include <windows.h>

namespace blattwart::detail {

namespace {

QString nativePath(const QString &path) { return win32Path(path); }

bool isAbsence(DWORD error) { return detail::isAbsence(int(error)); }

} // namespace

DrawingFile::DrawingFile(const QString &path)
{
    const QString native = nativePath(path);
    // Others may go on reading, writing or deleting the drawing while we read it. A folder
    // does not open without FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(wide(native), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD openError = GetLastError();
        if (isAbsence(openError)) {
            m_reason = systemErrorText(int(openError));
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
        m_reason = systemErrorText(int(openError));
        m_state = State::Unreadable;
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) { // a device or pipe: never read
        CloseHandle(handle);
        m_reason = notARegularFileText();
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
        if (!ReadFile(static_cast<HANDLE>(m_handle), buffer + done, want, &got, nullptr)) {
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

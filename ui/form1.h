// SPDX-License-Identifier: MIT
#pragma once

#include "drivelist.h"
#include "layoutscale.h"
#include "textplaces.h"
#include "windowwait.h"

#include <handlers/controls.h>
#include <handlers/handlers.h>

#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace blattwart {

class DirList;
class FileList;
class ImagesAhead;
class MismatchListModel;
class SettingsStore;
class StatusLine;
class UserClickList;

// The program's one window. It owns its fourteen controls at fixed places (nothing moves when
// the window is resized) and runs the handler of each event (handlers.h): the controls' signals
// each run(Event::...), the load event runs before the window is first shown and the unload
// event when it is closed.
class Form1 final : public QWidget, public Controls {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    // drives: where the drive list gets its drives; tests give a fixed set of volumes.
    explicit Form1(DriveSource drives = systemDriveSource(), QWidget *parent = nullptr);
    // startPlace: a folder, or a drawing, to show instead of the saved folder (the program's
    // argument): the folder, or the drawing's folder with the drawing selected.
    Form1(const QString &startPlace, DriveSource drives = systemDriveSource());
    ~Form1() override;

    // Shows a folder, or a drawing's folder with the drawing selected, as the directory list
    // would open it; one that cannot be opened is said so in the status line.
    void openPlace(const QString &place);

    // Tells observer of every event before its handler runs (see Handlers::setObserver).
    void setEventObserver(Handlers::Observer observer) { m_handlers.setObserver(std::move(observer)); }

    // What ends the program when the window is closed while a click's or a sweep's checks wait
    // on the file system: once the window is off the screen and the settings are saved, the
    // program ends at once instead of waiting for reads that may never return. The program's
    // own ends the process; the tests watch it.
    void setEndWhileWaiting(std::function<void()> end) { m_endWhileWaiting = std::move(end); }

    // Controls
    QString dirPath() const override;
    void setDirPath(const QString &folder) override;
    void setDirDrive(const QString &driveValue) override;
    QString driveValue() const override;
    void setDriveValue(const QString &text) override;
    int fileCount() const override;
    QString fileEntry(int index) const override;
    QString selectedFileName() const override;
    void selectFile(int index) override;
    bool setFileFolder(const QString &folder) override;
    void clearMismatches() override;
    void appendMismatch(const QString &name, const QString &drawingFile,
                        const QString &modelName) override;
    void appendNotChecked(const QString &text, const QString &drawingFile,
                          const QString &reason) override;
    QString mismatchEntry(int index) const override;
    QString notCheckedEntryFile(int index) const override;
    int selectedMismatchIndex() const override;
    void showMismatchList() override;
    void showMismatchCaption() override;
    void setModelName(const QString &text) override;
    void setStatus(const QString &text) override;
    void setCounter(const QString &text) override;
    QString counter() const override;

private:
    // A place to show: its folder, and the drawing in it to select (empty: none).
    struct StartPlace {
        QString folder;
        QString drawing;
        bool unanswered = false; // its file system did not answer whether it is a drawing
    };
    // isFile: whether the place is a file (a drawing), asked of its file system; nothing when
    // that did not answer in time.
    static StartPlace placeOf(const QString &place, const std::function<std::optional<bool>(const QString &)> &isFile);
    static std::optional<bool> isFileWithin3s(const QString &place);
    Form1(DriveSource drives, QWidget *parent, const StartPlace &start);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A folder or a drawing dropped on the window opens it.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls(DriveSource drives, ImagesAhead &images);
    void setLooks(ImagesAhead &images);
    void placeControls(const QMargins &frame);
    int pictureScale() const;
    void showPicture(ImagesAhead &images);
    struct PlacedText {
        TextPlace place;
        QSize size; // of the control
        const QWidget *control;
        QString text;
        int lines; // that the text may take
    };
    std::vector<PlacedText> placedTexts(double scale) const;
    std::vector<TextNeed> textNeeds() const; // what the scale search measures (layoutscale.h)
    QRect statusPlace(double scale) const;
    double screenFit(const QMargins &frame) const;
    QMargins frameEstimate() const;
    double fitWithinScreen(double scale, double fit);
    bool textsFit(double scale) const;
    void setStackingAndTabOrder();
    void showCurrentFolder();
    void connectEvents();
    void run(Event event);
    void tellUser(const QString &text); // a message box; the test finds it as "userMessage"
    void selectDrawing(const QString &fileName);
    bool answersInTime(const QString &folder);
    // Whether the folder is there; once the window is up, asked on a thread of its own while the
    // window keeps answering (m_wait).
    bool folderExists(const QString &folder);
    void CloseAllForms();

    // In the order the window owns them.
    QPushButton *cmd_check = nullptr;
    UserClickList *List1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    DriveList *Drive1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *StrOut = nullptr;
    StatusLine *lblStatus = nullptr;

    MismatchListModel *m_mismatches = nullptr;
    std::unique_ptr<SettingsStore> m_store;
    WindowWait m_wait{this};
    Handlers m_handlers;
    std::function<void()> m_endWhileWaiting;
    bool m_unloaded = false;
    bool m_asksAside = false; // the window is made: the file system is asked on other threads
    bool m_fittedToFrame = false;
    bool m_restoreUnanswered = false; // the folder to restore did not answer in time
    QString m_unansweredStart;        // the start place's folder, when asking the place found no answer
};

} // namespace blattwart

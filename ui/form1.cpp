// SPDX-License-Identifier: MIT
#include "form1.h"

#include "dirlist.h"
#include "filelist.h"
#include "builtimages.h"
#include "busycursor.h"
#include "foldericons.h"
#include "fontsahead.h"
#include "imagesahead.h"
#include "layoutscale.h"
#include "proxystyles.h"
#include "listframe.h"
#include "listrows.h"
#include "mismatchlistmodel.h"
#include "qsettingsstore.h"
#include "qttexts.h"
#include "statusline.h"
#include "terminationclose.h"
#include "textplaces.h"
#include "userclicklist.h"

#include <engine/askwithin.h>
#include <engine/filenames.h>
#include <engine/pendingreads.h>
#include <handlers/drives.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWindow>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace blattwart {

namespace {

const QColor FormBackground(0xFF, 0xFF, 0xFF);
const QColor StatusBackground(0xE0, 0xE0, 0xE0);
const QColor CounterBackground(0xFF, 0xFF, 0xC0);
const QColor CreditText(0x80, 0x80, 0x80);

// The icon and the picture were drawn on white: no alpha channel to carry along.
QImage opaque(QImage image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// What the window's start shows of the built images: read ahead while the controls are made.
// The picture is taken at 1x up to 200 % (its box is 193 pixels wide); any other scale is read
// when it is asked for.
std::vector<ImagesAhead::Wanted> imagesOfTheStart()
{
    std::vector<ImagesAhead::Wanted> wanted = folderIconImages(); // first: the first wanted
    for (int scale = 1; scale <= BuiltImageScales; ++scale)
        wanted.emplace_back(QStringLiteral("icon"), scale);
    wanted.emplace_back(QStringLiteral("picture"), 1);
    return wanted;
}

QIcon programIcon(ImagesAhead &images)
{
    QIcon icon;
    for (int scale = 1; scale <= BuiltImageScales; ++scale)
        icon.addPixmap(QPixmap::fromImage(opaque(images.take(QStringLiteral("icon"), scale))));
    return icon;
}

// A label of one line centres it: aligned to the top, a line leaves no room for ink above the
// font's ascent (the dots of the title's "Ü" at the window's top edge), and a framed label is
// indented from its top border as well, which cut the status line's descenders.
QLabel *makeLabel(const QString &text, QWidget *parent, Qt::Alignment vertical = Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | vertical);
    label->setWordWrap(true); // wraps at spaces; what does not fit the height is cut off
    return label;
}

// The longest texts the status line shows; each must fit on its one line.
const QString LongStatusTexts[] = {
    QString::fromUtf16(MismatchText),
    QString::fromUtf16(MatchText),
    QString::fromUtf16(DriveUnavailableText),
    QString::fromUtf16(FolderUnreadableText),
    QString::fromUtf16(DrawingUnreadableText),
    sweepSummaryText(QStringLiteral("100000"), 100000, 0),
    sweepSummaryText(QStringLiteral("10000"), 1000, 1000),
    QString::fromUtf16(SettingsUnreadableText),
};

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A thread that the kernel holds in a read (a FUSE or network file system that does not answer
// it, even against SIGKILL) keeps the process until the read returns; then it ends, doing
// nothing more. The window is gone already, the settings written.
void endProgramAtOnce()
{
    // On Windows the system gives the held reads up; the process need not wait for them.
    cancelPendingReads();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

std::optional<bool> Form1::isFileWithin3s(const QString &place)
{
    return askWithin<bool>(std::chrono::seconds(3), [place] { return QFileInfo(place).isFile(); });
}

Form1::StartPlace Form1::placeOf(const QString &place, const std::function<std::optional<bool>(const QString &)> &isFile)
{
    // As the system gives paths to the lists: absolute, cleaned, with the native separators.
    if (place.isEmpty())
        return {};
    const QFileInfo info(place);
    const std::optional<bool> file = isFile(place);
    if (file.value_or(false))
        return {QDir::toNativeSeparators(QDir::cleanPath(info.absolutePath())), info.fileName()};
    // A file system that does not answer in time: the place is taken for a folder, which then
    // does not answer either.
    return {QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())), QString(), !file.has_value()};
}

Form1::Form1(DriveSource drives, QWidget *parent)
    : Form1(std::move(drives), parent, StartPlace())
{
}

Form1::Form1(const QString &startPlace, DriveSource drives)
    : Form1(std::move(drives), nullptr, placeOf(startPlace, isFileWithin3s))
{
}

Form1::Form1(DriveSource drives, QWidget *parent, const StartPlace &start)
    : QWidget(parent)
    , m_store(std::make_unique<QSettingsStore>())
    , m_handlers(*this, {NativePathStyle, [this](const QString &folder) { return folderExists(folder); },
                         m_store.get(), [this] { CloseAllForms(); },
                         [this](const QString &text) { tellUser(text); }, start.folder,
                         [this](const QString &folder) { return answersInTime(folder); }, &m_wait})
    , m_endWhileWaiting(endProgramAtOnce)
    , m_unansweredStart(start.unanswered ? start.folder : QString())
{
    const FontsAhead fonts;
    ImagesAhead images(imagesOfTheStart());
    useGermanQtTexts(); // before the first control: Qt's texts of the window in German too
    setWindowTitle(QStringLiteral("BLATTWART"));
    setBackground(this, FormBackground);

    createControls(std::move(drives), images);
    setLooks(images);
    placeControls(frameEstimate());
    showPicture(images);
    setStackingAndTabOrder();
    showCurrentFolder();
    connectEvents();

    run(Event::Load);
    if (m_restoreUnanswered) {
        // The window comes up on the folder it was started in; the status line says why.
        const QString folder = start.folder.isEmpty() ? QStringLiteral("der gespeicherte Ordner") : start.folder;
        QTextStream(stderr) << "blattwart: " << folder << " antwortet nicht: "
                            << QString::fromUtf16(FolderUnreadableText).chopped(2) << '\n';
        setStatus(QString::fromUtf16(FolderUnreadableText));
    }
    if (!start.drawing.isEmpty() && dirPath() == start.folder)
        selectDrawing(start.drawing);
    setAcceptDrops(true);
    // From here on a folder opened, a drive picked or a place dropped asks its file system on a
    // thread of its own, as a click's check does: a share that has stopped answering holds that
    // thread, and the window keeps answering (it can be closed) meanwhile.
    m_asksAside = true;
    Dir1->setWait(&m_wait);
    Text1->setFocus();
}

Form1::~Form1() = default;

void Form1::createControls(DriveSource drives, ImagesAhead &images)
{
    cmd_check = new QPushButton(QStringLiteral("Prüfe das gesamte Verzeichnis"), this);
    List1 = new UserClickList(this);
    m_mismatches = new MismatchListModel(List1);
    List1->setModel(m_mismatches);
    Dir1 = new DirList(takeFolderIcons(images), this);
    File1 = new FileList(this);
    Drive1 = new DriveList(std::move(drives), this);
    Text1 = new QLineEdit(this);
    Label4 = makeLabel(
        QStringLiteral("Tool zur Überprüfung ob die Zeichnung ein Modell gleichen Namens enthält"),
        this);
    // Its last row lies under the drive list. Where the font's ink reaches above its ascent
    // (the dots of "Ü") and not below its descent, the line sits on the bottom, so that they
    // stay inside the window. Where it reaches beyond both (metrics smaller than the text drawn,
    // as a display scale under Wine gives them), the line stays centred: on the bottom its
    // descenders would run out of the label at any size of the layout.
    Label4->setContentsMargins(0, 0, 0, 1);
    const QFontMetrics titleMetrics = Label4->fontMetrics();
    const QRect titleInk = inkOnBaseline(*Label4, Label4->text());
    if (-titleInk.top() > titleMetrics.ascent() && titleInk.bottom() < titleMetrics.descent())
        Label4->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Image1 = new QLabel(this);
    Line1 = new QFrame(this);
    Label3 = makeLabel(QStringLiteral("Morvanske \u00B7 v") + QLatin1String(BLATTWART_VERSION), this);
    Label2 = makeLabel(QStringLiteral("Zeichnungsname nicht gleich Modellname:"), this, Qt::AlignTop);
    Label1 = makeLabel(QStringLiteral("Modellname:"), this);
    StrOut = makeLabel(QStringLiteral("Counter"), this);
    lblStatus = new StatusLine(this);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // as makeLabel: one line, centred
    lblStatus->setWordWrap(true);
    lblStatus->setText(QStringLiteral("Status"));
    lblStatus->setTypicalTexts(QStringList(std::begin(LongStatusTexts), std::end(LongStatusTexts))
                               << QStringLiteral("Status"));

    const std::pair<QWidget *, const char *> names[] = {
        {cmd_check, "cmd_check"}, {List1, "List1"},   {Dir1, "Dir1"},     {File1, "File1"},
        {Drive1, "Drive1"},       {Text1, "Text1"},   {Label4, "Label4"}, {Image1, "Image1"},
        {Line1, "Line1"},         {Label3, "Label3"}, {Label2, "Label2"}, {Label1, "Label1"},
        {StrOut, "StrOut"},       {lblStatus, "lblStatus"},
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // What a screen reader calls the controls without a text of their own: their captions or
    // roles. The status line keeps its text as its name, so each new text is announced.
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1->setAccessibleName(QStringLiteral("Verzeichnis"));
    File1->setAccessibleName(QStringLiteral("Zeichnungen"));
    List1->setAccessibleName(QStringLiteral("Zeichnungsname nicht gleich Modellname"));
    Text1->setAccessibleName(QStringLiteral("Modellname"));
    Image1->setAccessibleName(QStringLiteral("Bild"));
    Image1->setAccessibleDescription(QStringLiteral(
        "Zeichnungsblatt mit einem Lagergehäuse und einem großen Fragezeichen"));
    // On Linux Qt names a drop-down after its selected entry and takes its caption from the
    // label it is the buddy of; the drive list has no caption on screen, so a hidden one.
    auto *driveCaption = new QLabel(QStringLiteral("Laufwerk"), this);
    driveCaption->hide();
    driveCaption->setBuddy(Drive1);
    Label1->setBuddy(Text1);
    Label2->setBuddy(List1);
}

void Form1::placeControls(const QMargins &frame)
{
    setFont(QFont()); // the application's, as the window's texts have it; fitWithinScreen may shrink it
    const double fit = screenFit(frame);
    const double grown = layoutScale(metricsGrowth(textNeeds()), [this](double scale) { return textsFit(scale); });
    const double scale = fitWithinScreen(grown, fit);
    resize(scaledPlace(QRect(QPoint(0, 0), LayoutSize), scale).size());
    Label4->setGeometry(scaledPlace({16, 0, 473, 17}, scale));
    Drive1->setGeometry(scaledPlace({16, 16, 257, 21}, scale));
    cmd_check->setGeometry(scaledPlace({296, 16, 193, 25}, scale));
    Dir1->setGeometry(scaledPlace({16, 48, 257, 111}, scale));
    Label2->setGeometry(scaledPlace({296, 48, 193, 33}, scale));
    List1->setGeometry(scaledPlace({296, 80, 193, 225}, scale));
    Image1->setGeometry(scaledPlace({296, 104, 193, 141}, scale));
    File1->setGeometry(scaledPlace({16, 168, 257, 97}, scale));
    Label1->setGeometry(scaledPlace({16, 272, 97, 17}, scale));
    Text1->setGeometry(scaledPlace({16, 288, 257, 19}, scale));
    Label3->setGeometry(scaledPlace({360, 312, 129, 17}, scale));
    // From x 16 to x 352, one pixel wide at every scale.
    const QRect line = scaledPlace({16, 320, 336, 1}, scale);
    Line1->setGeometry(line.x(), line.y(), line.width(), 1);
    // The folder icons grow and shrink with the layout (drawn at 1x to 4x for the screen's scale).
    Dir1->setIconSize(scaledPlace(QRect(QPoint(0, 0), FolderIconSize), scale).size());
    // The lists hold whole rows, as list boxes do: the same rows at every scale where the font
    // allows, never half a row at the bottom.
    for (QAbstractItemView *list : {static_cast<QAbstractItemView *>(Dir1), static_cast<QAbstractItemView *>(File1),
                                    static_cast<QAbstractItemView *>(List1)})
        list->resize(list->width(), wholeRowsHeight(*list, list->height()));
    lblStatus->setGeometry(statusPlace(scale));
    StrOut->setGeometry(scaledPlace({512, 112, 193, 17}, scale)); // right of the client area: never seen
}

// Each text of the layout in its place grown by scale, with the lines it may take there: Label2
// has two for its caption, every other text one.
std::vector<Form1::PlacedText> Form1::placedTexts(double scale) const
{
    const auto size = [scale](int width, int height) {
        return scaledPlace({0, 0, width, height}, scale).size();
    };
    const QString modelName = QStringLiteral("ÄGgjpq");
    const QString drive = QStringLiteral("/Äg");
    std::vector<PlacedText> texts = {
        {labelTextPlace(*Label4, size(473, 17), Label4->text()), size(473, 17), Label4, Label4->text(), 1},
        {labelTextPlace(*Label2, size(193, 33), Label2->text()), size(193, 33), Label2, Label2->text(), 2},
        {labelTextPlace(*Label1, size(97, 17), Label1->text()), size(97, 17), Label1, Label1->text(), 1},
        {labelTextPlace(*Label3, size(129, 17), Label3->text()), size(129, 17), Label3, Label3->text(), 1},
        {buttonTextPlace(*cmd_check, size(193, 25)), size(193, 25), cmd_check, cmd_check->text(), 1},
        {lineEditTextPlace(*Text1, size(257, 19), modelName), size(257, 19), Text1, modelName, 1},
        {comboTextPlace(*Drive1, size(257, 21), drive), size(257, 21), Drive1, drive, 1},
    };
    const QSize status = statusPlace(scale).size();
    for (const QString &text : LongStatusTexts)
        texts.push_back({lblStatus->textPlace(status, text), status, lblStatus, text, 1});
    return texts;
}

QRect Form1::statusPlace(double scale) const
{
    // Where the font's ink needs more rows than the place has, the status line grows down
    // into the margin below it, as far as a row above the window's bottom edge; a font that
    // needs more grows the whole layout.
    QRect place = scaledPlace({16, 328, 473, 17}, scale);
    const int lastRow = scaledPlace(QRect(QPoint(0, 0), LayoutSize), scale).height() - 2;
    place.setHeight(std::clamp(lblStatus->neededHeight(), place.height(), std::max(place.height(), lastRow - place.top() + 1)));
    return place;
}

bool Form1::textsFit(double scale) const
{
    const std::vector<PlacedText> texts = placedTexts(scale);
    return std::all_of(texts.begin(), texts.end(), [](const PlacedText &t) { return t.place.fits(); });
}

std::vector<TextNeed> Form1::textNeeds() const
{
    // Each text measured in its place at scale 1, in its control's font.
    std::vector<TextNeed> needs;
    for (const PlacedText &t : placedTexts(1.0)) {
        const QRect lineInk = inkOnBaseline(*t.control, t.text);
        needs.push_back({t.size, t.size - t.place.contents.size(), textAdvance(*t.control, t.text), t.lines,
                         t.control == lblStatus ? 0 : t.control->fontMetrics().height(),
                         t.place.clear != QRect(QPoint(0, 0), t.size), t.place.clear.height(),
                         lineInk.isEmpty() ? 0 : lineInk.height()});
    }
    return needs;
}

double Form1::screenFit(const QMargins &frame) const
{
    // The largest scale at which the window and its frame lie within the screen's available
    // area (without a screen: no bound).
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::numeric_limits<double>::max();
    return blattwart::screenFit(screen->availableGeometry().size(), frame);
}

QMargins Form1::frameEstimate() const
{
    // Before the window system has made the window, its frame is the title bar the style draws;
    // Qt's offscreen platform frames no window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

double Form1::fitWithinScreen(double scale, double fit)
{
    // Where the layout at the font's size does not fit the screen (502 by 352 at 300 % on a
    // 1920 by 1080 screen, or any scale on a small one), the whole window shrinks to fit, in
    // proportion: its places by fit, its font with them, as far as every text still fits.
    if (scale <= fit || fit <= 0)
        return scale;
    const QFont base = font();
    const bool inPoints = base.pointSizeF() > 0;
    const LayoutFont layoutFont{inPoints ? base.pointSizeF() : base.pixelSize(), inPoints,
                                (inPoints ? logicalDpiY() / 72.0 : 1.0) * devicePixelRatioF()};
    const auto setFontSize = [this, &base, inPoints](double size) {
        QFont sized = base;
        if (inPoints)
            sized.setPointSizeF(size);
        else
            sized.setPixelSize(int(size));
        setFont(sized);
    };
    if (!shrunkFontSize(layoutFont, fit / scale, [&](double size) {
            setFontSize(size);
            return textsFit(fit);
        })) {
        // Within the screen all the same, where a user can reach every control, the font shrunk
        // with the places.
        qWarning("blattwart: the window does not fit the screen with its texts whole");
        setFontSize(proportionalFontSize(layoutFont, fit / scale));
    }
    return fit;
}

void Form1::setLooks(ImagesAhead &images)
{
    setWindowIcon(programIcon(images));

    Image1->setScaledContents(true);

    // Filled rather than drawn: a drawn one-pixel line can fall between the device pixels at a
    // fractional scale and vanish.
    Line1->setFrameShape(QFrame::NoFrame);
    setBackground(Line1, Line1->palette().color(QPalette::WindowText));

    QPalette credit = Label3->palette();
    credit.setColor(QPalette::WindowText, CreditText);
    Label3->setPalette(credit);

    setBackground(lblStatus, StatusBackground);

    setUpPixelFrame(*Text1);
    setUpPixelFrame(*cmd_check);

    // The drive's text keeps clear of the focus frame that the style draws along its field.
    auto *driveStyle = new InsetComboLabelStyle;
    driveStyle->setParent(Drive1);
    Drive1->setStyle(driveStyle);

    // The drawing that a click in the mismatch list selects shows in the selection colour while
    // that list keeps the focus, not in the pale colour of a selection out of focus.
    auto *fileStyle = new ActiveSelectionStyle;
    fileStyle->setParent(File1);
    File1->setStyle(fileStyle);

    // Enter and keypad Enter press the focused button, as Space does.
    cmd_check->setAutoDefault(true);

    setBackground(StrOut, CounterBackground);

    Label2->hide();
    List1->hide();
    StrOut->hide();
}

int Form1::pictureScale() const
{
    // The picture (400 by 283 at 1x) is stretched to its box: the smallest size that has a pixel
    // for every device pixel of the box, which only its place and the screen's scale tell.
    const double devicePixels = Image1->width() * devicePixelRatioF();
    return std::clamp(int(std::ceil(devicePixels / 400.0 - 1e-9)), 1, BuiltImageScales);
}

void Form1::showPicture(ImagesAhead &images)
{
    Image1->setPixmap(QPixmap::fromImage(opaque(images.take(QStringLiteral("picture"), pictureScale()))));
}

void Form1::setStackingAndTabOrder()
{
    List1->raise();    // above the picture and the last row of its caption
    Text1->raise();    // above the last row of "Modellname:"
    lblStatus->raise(); // above the last row of the credit line

    QWidget *const order[] = {Text1, Drive1, File1, Dir1, List1, cmd_check};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::showCurrentFolder()
{
    // The three lists start on the process's current folder and agree; nothing is wired yet,
    // so nothing is raised.
    Dir1->setPath(currentFolder());
    Drive1->selectDriveOf(driveTextOfFolder(Dir1->path()));
    setFileFolder(Dir1->path());
}

void Form1::connectEvents()
{
    connect(Drive1, &DriveList::driveChanged, this, [this] { run(Event::DriveChange); });
    connect(Dir1, &DirList::folderChanged, this, [this] { run(Event::FolderChange); });
    // No event of its own: the folder stays as it was, only the status line says why.
    connect(Dir1, &DirList::openRefused, this,
            [this] { setStatus(QString::fromUtf16(FolderUnreadableText)); });
    connect(File1, &FileList::userClicked, this, [this] { run(Event::FileClick); });
    connect(cmd_check, &QPushButton::clicked, this, [this] { run(Event::SweepClick); });
    connect(List1, &UserClickList::userClicked, this, [this] { run(Event::MismatchClick); });
}

void Form1::run(Event event)
{
    // The folder listings show the busy cursor themselves; the sweep reads every drawing.
    std::optional<BusyCursor> busy;
    if (event == Event::SweepClick)
        busy.emplace();
    m_handlers.run(event);
}

void Form1::showEvent(QShowEvent *event)
{
    // The window system has made the window and knows its frame now, before it shows it: where
    // the frame is larger than the estimate and the window would not lie within the screen, the
    // layout shrinks to fit it.
    QWidget::showEvent(event);
    if (event->spontaneous() || m_fittedToFrame || !windowHandle())
        return;
    m_fittedToFrame = true;
    const QMargins frame = windowHandle()->frameMargins();
    const QScreen *screen = this->screen();
    if (screen && (width() + frame.left() + frame.right() > screen->availableGeometry().width()
                   || height() + frame.top() + frame.bottom() > screen->availableGeometry().height())) {
        placeControls(frame);
        Image1->setPixmap(QPixmap::fromImage(opaque(builtImage(QStringLiteral("picture"), pictureScale()))));
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing cannot be refused; a window that is closing already does not unload again.
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_wait.isWaiting()) {
        // A drive picked whose root has not answered yet: the drive list shows it already, the
        // directory list still the folder before it. What is saved is the pair the window
        // shows once settled, the folder and its drive, not a drive the folder is not on.
        const QSignalBlocker quiet(Drive1);
        Drive1->selectDriveOf(driveTextOfFolder(Dir1->path()));
    }
    run(Event::Unload);
    if (!m_wait.isWaiting())
        return;
    // Closed while a handler waits on the file system: the settings are saved and every window
    // is closed; what is left is the wait, which a server that stopped answering never ends.
    hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // the hide reaches the window system
    if (m_endWhileWaiting)
        m_endWhileWaiting();
}

bool Form1::answersInTime(const QString &folder)
{
    // The folder to restore may lie on a file server that has stopped answering, which holds a
    // read in the kernel for as long as it does: asked on a thread of its own, with its first
    // entries, it keeps the window from coming up for a few seconds at most.
    constexpr std::chrono::seconds deadline(3);
    // The start place's file system had its 3 seconds already, asked whether it is a drawing.
    if (!m_unansweredStart.isEmpty() && folder == m_unansweredStart) {
        m_restoreUnanswered = true;
        return false;
    }
    const std::optional<bool> answer = askWithin<bool>(deadline, [folder] {
        if (!DirExists(folder))
            return false;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.hasNext();
        return true;
    });
    if (!answer)
        m_restoreUnanswered = true;
    return answer.value_or(false);
}

bool Form1::folderExists(const QString &folder)
{
    return m_asksAside ? runAside<bool>(m_wait, [folder] { return DirExists(folder); }) : DirExists(folder);
}

void Form1::openPlace(const QString &place)
{
    const StartPlace wanted = placeOf(place, [this](const QString &path) {
        return m_asksAside ? std::optional<bool>(runAside<bool>(m_wait, [path] { return QFileInfo(path).isFile(); }))
                           : isFileWithin3s(path);
    });
    if (wanted.folder.isEmpty() || !folderExists(wanted.folder)) {
        setStatus(QString::fromUtf16(FolderUnreadableText));
        return;
    }
    setDirPath(wanted.folder); // the drive list and the file list follow, as on a double click
    if (!wanted.drawing.isEmpty())
        selectDrawing(wanted.drawing);
}

void Form1::selectDrawing(const QString &fileName)
{
    const Qt::CaseSensitivity sameName =
        NativePathStyle == PathStyle::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < fileCount(); ++i) {
        if (fileEntry(i).compare(fileName, sameName) == 0) {
            selectFile(i);
            return;
        }
    }
}

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openPlace(urls.first().toLocalFile());
}

void Form1::tellUser(const QString &text)
{
    // Closed by a termination signal the session is ending: no one is there to answer a box,
    // and standard error has the message.
    if (property(ClosingOnSignalProperty).toBool())
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("userMessage"));
    box.exec();
}

void Form1::CloseAllForms()
{
    // This window is among them; closing it again while it closes does nothing more.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        window->close();
    }
}

QString Form1::dirPath() const
{
    return Dir1->path();
}

void Form1::setDirPath(const QString &folder)
{
    Dir1->setPath(folder);
}

void Form1::setDirDrive(const QString &driveValue)
{
    if (folderIsOnDrive(Drive1->drives(), Dir1->path(), driveValue))
        return;
    Dir1->setPath(driveRootFolder(driveValue));
}

QString Form1::driveValue() const
{
    return Drive1->value();
}

void Form1::setDriveValue(const QString &text)
{
    Drive1->selectDriveOf(text);
}

int Form1::fileCount() const
{
    return File1->count();
}

QString Form1::fileEntry(int index) const
{
    return File1->entry(index);
}

QString Form1::selectedFileName() const
{
    return File1->selectedName();
}

void Form1::selectFile(int index)
{
    File1->selectRow(index);
}

bool Form1::setFileFolder(const QString &folder)
{
    // The directory list has just read the folder it opened, drawings and all: one pass over it.
    if (std::optional<FolderDrawings> listed = Dir1->takeDrawings(folder))
        return File1->setDrawings(std::move(listed->names), listed->readable);
    return File1->setFolder(folder);
}

void Form1::clearMismatches()
{
    m_mismatches->clear();
}

void Form1::appendMismatch(const QString &name, const QString &drawingFile, const QString &modelName)
{
    m_mismatches->append({name, drawingFile, modelName, {}, false});
}

void Form1::appendNotChecked(const QString &text, const QString &drawingFile, const QString &reason)
{
    m_mismatches->append({text, drawingFile, {}, reason, true});
}

QString Form1::mismatchEntry(int index) const
{
    return m_mismatches->entries().value(index).name;
}

QString Form1::notCheckedEntryFile(int index) const
{
    const MismatchListModel::Entry entry = m_mismatches->entries().value(index);
    return entry.notRead ? entry.drawingFile : QString();
}

int Form1::selectedMismatchIndex() const
{
    return List1->selectedRow();
}

void Form1::showMismatchList()
{
    List1->show();
}

void Form1::showMismatchCaption()
{
    Label2->show();
}

void Form1::setModelName(const QString &text)
{
    Text1->setText(text);
}

void Form1::setStatus(const QString &text)
{
    lblStatus->setText(text);
}

void Form1::setCounter(const QString &text)
{
    StrOut->setText(text);
}

QString Form1::counter() const
{
    return StrOut->text();
}

} // namespace blattwart

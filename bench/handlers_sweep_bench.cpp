// SPDX-License-Identifier: MIT
// The folder sweep on the real window (offscreen) against the engine alone, over the same warm
// folder of drawings in the same run. Prints both times and their ratio.
//
//   handlers_sweep_bench [drawings=40000] [rounds=9]
#include <handlers/handlers.h>
#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <ui/form1.h>
#include <tests/support/testdrawings.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using namespace blattwart;

// Drawings d00000.drw ...; every mismatchEvery-th names another model (0: none does).
bool writeFolder(const QString &folder, int count, int mismatchEvery)
{
    // The index is padded to five digits and simply grows longer from 100000 on, so names stay
    // distinct for every count.
    for (int index = 0; index < count; ++index) {
        const QString name = QStringLiteral("d%1").arg(index, 5, 10, QLatin1Char('0'));
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".drw"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The test for zero comes first, so the remainder is never taken by 0. With 10, indexes 0,
        // 10, 20 and so on mismatch, 4000 of 40000; with 1, every index does.
        const bool mismatch = mismatchEvery > 0 && index % mismatchEvery == 0;
        // A matching drawing holds its own base name in upper case: d00012.drw gets D00012.
        file.write(test::drawingBytes(mismatch ? QByteArray("NABE") : name.toUpper().toLatin1()));
    }
    return true;
}

// Controls that only keep what is set into them: the sweep handler's own cost, without widgets.
class PlainControls final : public Controls {
public:
    // The names are fixed here and handed out by index, so every sweep over this object sees the
    // same list in the same order, whatever folder is set later.
    PlainControls(QString folder, QStringList files) : m_folder(std::move(folder)), m_files(std::move(files)) {}
    QString dirPath() const override { return m_folder; }
    void setDirPath(const QString &folder) override { m_folder = folder; }
    void setDirDrive(const QString &) override {}
    QString driveValue() const override { return QDir::rootPath(); }
    void setDriveValue(const QString &) override {}
    int fileCount() const override { return int(m_files.size()); }
    // An index outside the list yields an empty string instead of failing, as in mismatchEntry.
    QString fileEntry(int index) const override { return m_files.value(index); }
    QString selectedFileName() const override { return {}; }
    void selectFile(int) override {}
    bool setFileFolder(const QString &) override { return true; }
    void clearMismatches() override { m_mismatches.clear(); }
    void appendMismatch(const QString &name, const QString &, const QString &) override
    {
        // Mismatches and unchecked entries share one list in the order they arrive, so an index
        // into it counts both kinds. The other two texts are dropped.
        m_mismatches.append(name);
    }
    void appendNotChecked(const QString &text, const QString &, const QString &) override
    {
        m_mismatches.append(text);
    }
    QString mismatchEntry(int index) const override { return m_mismatches.value(index); }
    QString notCheckedEntryFile(int) const override { return {}; }
    // No row is ever selected, which goes with the empty selectedFileName.
    int selectedMismatchIndex() const override { return -1; }
    void showMismatchList() override {}
    void showMismatchCaption() override {}
    void setModelName(const QString &text) override { m_modelName = text; }
    void setStatus(const QString &text) override { m_status = text; }
    void setCounter(const QString &text) override { m_counter = text; }
    QString counter() const override { return m_counter; }

private:
    QString m_folder;
    QStringList m_files;
    QStringList m_mismatches;
    QString m_modelName, m_status, m_counter;
};

// What the sweep does, without the window: the same names, paths and checks.
int engineLoop(const QString &folder, const QStringList &names)
{
    // Only the verdict Mismatch is counted; a drawing with any other verdict leaves the number
    // unchanged.
    int mismatches = 0;
    for (const QString &name : names) {
        const QString path = EntryPath(folder, name);
        if (CheckDrawing(path, path).Verdict == CheckVerdict::Mismatch)
            ++mismatches;
    }
    return mismatches;
}

// Takes a copy, so the caller's samples keep their order. There must be at least one value. Nine
// samples give the fifth smallest; an even number gives the upper of the middle two, so four give
// the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Measures one mix of drawings in a subfolder named after the label, so that the cases do not
// share files. The drawings are written before the window is pointed at the folder, and everything
// is run once untimed before the rounds begin.
void runCase(const QString &label, const QString &root, int count, int mismatchEvery, int rounds)
{
    const QString folder = root + QLatin1Char('/') + label;
    QDir().mkpath(folder);
    if (!writeFolder(folder, count, mismatchEvery)) {
        std::fprintf(stderr, "cannot write the drawings into %s\n", qPrintable(folder));
        return;
    }

    Form1 window([] { return QStringList{QDir::rootPath()}; });
    window.setDirPath(folder);
    window.show();
    // Handles the events left from showing the window now, so that the first timed round does not
    // pay for them.
    QApplication::processEvents();
    // Found by object name and type, so both must stay in step with the form.
    auto *sweepButton = window.findChild<QPushButton *>(QStringLiteral("cmd_check"));
    // Listed once, outside the timing: neither the engine loop nor the plain controls are charged
    // for reading the folder.
    const QStringList names = listFolder(folder).drawings.toList();

    // Warm the cache and both code paths once.
    engineLoop(folder, names);
    sweepButton->click();
    QApplication::processEvents();

    PlainControls plain(folder, names);
    std::vector<double> engineMs, plainMs, sweepMs, paintedMs;
    int mismatches = 0;
    QElapsedTimer timer;
    // The three lambdas share one timer, restarted by each, so they must run one after another.
    // Each adds one sample per call to its own list.
    const auto timeEngine = [&] {
        timer.start();
        mismatches = engineLoop(folder, names);
        engineMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    const auto timePlain = [&] {
        timer.start();
        sweepHandler(plain);
        plainMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    // Takes two readings from one start, so the painted time includes the sweep: 50 ms and then 60
    // ms would mean 10 ms for the events after the click.
    const auto timeWindow = [&] {
        timer.start();
        sweepButton->click(); // the sweep handler, run by the button's click
        sweepMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QApplication::processEvents(); // the refilled list painted
        paintedMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    // The order changes from round to round, so that none of the three always goes first.
    for (int round = 0; round < rounds; ++round) {
        // Each row is the one before it rotated by a place, so over three rounds each measurement
        // runs first, second and third once. The default of nine rounds gives three full turns.
        switch (round % 3) {
        case 0: timeEngine(); timePlain(); timeWindow(); break;
        case 1: timeWindow(); timeEngine(); timePlain(); break;
        case 2: timePlain(); timeWindow(); timeEngine(); break;
        }
    }

    // What setting the model-name box for every drawing would cost: the reason the sweep sets it
    // once, with the last drawing's candidate, after its checks.
    QStringList candidates;
    // The candidates are gathered before the timer starts, so the samples below hold the setting
    // of the texts and no checking.
    for (const QString &name : names) {
        const QString path = EntryPath(folder, name);
        candidates.append(CheckDrawing(path, path).Candidate);
    }
    std::vector<double> modelNameMs;
    for (int round = 0; round < rounds; ++round) {
        // No events are processed inside this loop, so repaints that the box puts off are not in
        // the figure.
        timer.start();
        for (const QString &candidate : candidates)
            window.setModelName(candidate);
        modelNameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    // The ratios printed below divide one median by another; they are not medians of the ratios of
    // single rounds.
    const double engine = median(engineMs);
    const double plainSweep = median(plainMs);
    const double sweep = median(sweepMs);
    QTextStream(stdout) << label << ": " << window.fileCount() << " drawings, " << mismatches
                        << " mismatching; status \"" << window.counter() << " files checked\"\n"
                        << "  engine alone     " << QString::number(engine, 'f', 1) << " ms\n"
                        << "  sweep, no window " << QString::number(plainSweep, 'f', 1) << " ms  (ratio "
                        << QString::number(plainSweep / engine, 'f', 2) << "x)\n"
                        << "  sweep on window  " << QString::number(sweep, 'f', 1) << " ms  (ratio "
                        << QString::number(sweep / engine, 'f', 2) << "x)\n"
                        << "  of which Text1   " << QString::number(median(modelNameMs), 'f', 1)
                        << " ms  (" << candidates.size() << " texts set into the model-name box alone)\n"
                        << "  sweep + repaint  " << QString::number(median(paintedMs), 'f', 1)
                        << " ms  (ratio " << QString::number(median(paintedMs) / engine, 'f', 2)
                        << "x)\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is constructed, so this must come before it. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it, and the drawings and settings
    // inside last as long as the program needs them.
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    // The window reads and writes the settings store: keep the user's own out of it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporary.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);

    // Text that is no number, such as "40k", converts to 0 and so ends in the usage message below.
    // The check on rounds also ensures that every median has a sample.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 9;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [drawings] [rounds]\n", argv[0]);
        return 2;
    }
    QTextStream(stdout) << "median of " << rounds << " rounds, warm cache\n";
    // The same count runs twice, with a tenth and then all of the drawings mismatching, which
    // shows what filling the mismatch list adds to a sweep.
    runCase(QStringLiteral("one_in_ten_mismatching"), temporary.path(), count, 10, rounds);
    runCase(QStringLiteral("all_mismatching"), temporary.path(), count, 1, rounds);
    return 0;
}

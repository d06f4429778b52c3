// SPDX-License-Identifier: MIT
// CheckDrawing over a warm folder of 10,000 small drawings, side by side with a plain loop of
// stat, open, one read and close on the same files; prints how much the check costs on top.
// Also times the folder listing and the natural sort that the file list and the command-line
// checker use.
#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/naturalorder.h>
#include <tests/support/testdrawings.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace blattwart;

namespace {

constexpr int DrawingCount = 10000;

// A drawing named dNNNNN.drw whose first line holds DNNNNN at character 725.
QByteArray drawingBytes(int i)
{
    return test::drawingBytes(QByteArray::number(i).rightJustified(5, '0').prepend('D'));
}

struct DrawingFolder {
    QTemporaryDir dir;
    QStringList paths;
    std::vector<QByteArray> nativePaths;

    DrawingFolder()
    {
        for (int i = 0; i < DrawingCount; ++i) {
            const QString path = dir.filePath(QStringLiteral("d%1.drw").arg(i, 5, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(drawingBytes(i)) < 0)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            paths.append(path);
            nativePaths.push_back(QFile::encodeName(path));
        }
    }
};

DrawingFolder &folder()
{
    static DrawingFolder instance;
    return instance;
}

// One pass of the check over the folder; the number of matches.
int checkAll()
{
    int matches = 0;
    for (const QString &path : folder().paths)
        matches += CheckDrawing(path, path).Verdict == CheckVerdict::Match;
    return matches;
}

// The floor: what any check of these files must at least do, with the paths converted
// beforehand. The number of bytes read.
long long plainAll()
{
    char buffer[725 + 6];
    long long bytes = 0;
    for (const QByteArray &path : folder().nativePaths) {
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0)
            continue;
        bytes += ::read(fd, buffer, sizeof buffer);
        ::close(fd);
    }
    return bytes;
}

void CheckDrawingOverFolder(benchmark::State &state)
{
    int matches = 0;
    for (auto _ : state)
        matches += checkAll();
    if (matches != DrawingCount * int(state.iterations()))
        state.SkipWithError("a drawing did not match");
    state.SetItemsProcessed(state.iterations() * DrawingCount);
}

void PlainSystemCalls(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainAll());
    state.SetItemsProcessed(state.iterations() * DrawingCount);
}

// The two loops in turns, so that a busy machine slows both alike: the median of the ratios
// of neighbouring passes, and the fastest pass of each.
struct PairedTimes {
    double ratio;
    double checkMs;
    double plainMs;
};

PairedTimes pairedTimes(int rounds)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> ratios;
    double bestCheck = 1e300;
    double bestPlain = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const bool checkFirst = round % 2 == 1;
        double check = 0;
        double plain = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == checkFirst) {
                benchmark::DoNotOptimize(checkAll());
                check = ms(Clock::now() - start);
            } else {
                benchmark::DoNotOptimize(plainAll());
                plain = ms(Clock::now() - start);
            }
        }
        ratios.push_back(check / plain);
        bestCheck = std::min(bestCheck, check);
        bestPlain = std::min(bestPlain, plain);
    }
    std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
    return {ratios[std::size_t(rounds / 2)], bestCheck, bestPlain};
}

void ListDrawingsOfFolder(benchmark::State &state)
{
    const QString path = folder().dir.path();
    for (auto _ : state)
        benchmark::DoNotOptimize(listFolder(path).drawings.toList());
    state.SetItemsProcessed(state.iterations() * DrawingCount);
}

// A folder of 100,000 empty drawings and 1,000 other files, made on first use.
struct LargeFolder {
    QTemporaryDir dir;
    LargeFolder()
    {
        const QByteArray base = QFile::encodeName(dir.path());
        for (int i = 0; i < 101000; ++i) {
            const QByteArray name = i < 100000
                ? QByteArray(base + "/Teil-" + QByteArray::number((i * 7919) % 100000) + ".drw."
                             + QByteArray::number(i % 13))
                : QByteArray(base + "/notes-" + QByteArray::number(i) + ".txt");
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
};

void ListDrawings100k(benchmark::State &state)
{
    static LargeFolder large;
    qsizetype listed = 0;
    for (auto _ : state)
        listed = listFolder(large.dir.path()).drawings.toList().size();
    if (listed != 100000)
        state.SkipWithError("not every drawing was listed");
    state.SetItemsProcessed(state.iterations() * 100000);
}

void SortNaturally100k(benchmark::State &state)
{
    QStringList names;
    for (int i = 0; i < 100000; ++i)
        names.append(QStringLiteral("Teil-%1.drw.%2").arg((i * 7919) % 100000).arg(i % 13));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = names;
        copy.detach();
        state.ResumeTiming();
        sortNaturally(copy);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

// 100,000 names as a folder of drawings holds them: most ASCII, one in eight with an umlaut in
// UTF-8, one in sixty-four in Latin-1.
QList<QByteArray> sampleNames()
{
    QList<QByteArray> names;
    for (int i = 0; i < 100000; ++i) {
        QByteArray name = "Teil-" + QByteArray::number((i * 7919) % 100000) + ".drw." + QByteArray::number(i % 13);
        if (i % 8 == 0)
            name.prepend("Geh\xc3\xa4use-");
        if (i % 64 == 0)
            name.prepend("M\xfcller-");
        names.append(name);
    }
    return names;
}

// The names as the program reads them, byte for byte, beside Qt's own decoding, which loses
// the bytes that are no UTF-8.
void NamesFromBytes100k(benchmark::State &state)
{
    const QList<QByteArray> names = sampleNames();
    for (auto _ : state)
        for (const QByteArray &name : names)
            benchmark::DoNotOptimize(nameFromBytes(name));
    state.SetItemsProcessed(state.iterations() * names.size());
}

void QtDecodeName100k(benchmark::State &state)
{
    const QList<QByteArray> names = sampleNames();
    for (auto _ : state)
        for (const QByteArray &name : names)
            benchmark::DoNotOptimize(QFile::decodeName(name));
    state.SetItemsProcessed(state.iterations() * names.size());
}

void NamesToBytes100k(benchmark::State &state)
{
    QStringList texts;
    for (const QByteArray &name : sampleNames())
        texts.append(nameFromBytes(name));
    for (auto _ : state)
        for (const QString &text : texts)
            benchmark::DoNotOptimize(nameToBytes(text));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void QtEncodeName100k(benchmark::State &state)
{
    QStringList texts;
    for (const QByteArray &name : sampleNames())
        texts.append(nameFromBytes(name));
    for (auto _ : state)
        for (const QString &text : texts)
            benchmark::DoNotOptimize(QFile::encodeName(text));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

BENCHMARK(PlainSystemCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckDrawingOverFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(ListDrawingsOfFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(ListDrawings100k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortNaturally100k)->Unit(benchmark::kMillisecond);
BENCHMARK(NamesFromBytes100k)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDecodeName100k)->Unit(benchmark::kMillisecond);
BENCHMARK(NamesToBytes100k)->Unit(benchmark::kMillisecond);
BENCHMARK(QtEncodeName100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    // Create the folder and bring it into the cache before anything is timed.
    if (checkAll() != DrawingCount) {
        std::fputs("the drawings of the folder do not match\n", stderr);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const PairedTimes times = pairedTimes(21);
    std::printf("\nCheckDrawing vs plain stat+open+read+close, %d warm drawings, 21 passes in turns:\n"
                "  median ratio %.2fx; fastest passes %.2f us vs %.2f us per drawing (%.2fx)\n",
                DrawingCount, times.ratio, times.checkMs * 1000.0 / DrawingCount,
                times.plainMs * 1000.0 / DrawingCount, times.checkMs / times.plainMs);
    return 0;
}

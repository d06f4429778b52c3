// SPDX-License-Identifier: MIT
// How long the file list takes from being given a folder of 40,000 drawings until it is filled
// and laid out, beside a plain readdir of the same folder in the same run; and what the folding
// of the code page's letters in the natural order costs of it: the same names sorted with and
// without the folding, side by side, also for German names full of umlauts.
// Usage: window_filelist_bench [count [folder]]   (prints the medians and their ratios; 40000 and
// 1000000 are the sizes the figures are given for; folder: one that holds the count drawings
// teil0.drw.1 .. as this makes them, instead of a new one)

#include "unfoldedorder.h"

#include <engine/folderlisting.h>
#include <engine/naturalorder.h>
#include <ui/filelist.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One readdir pass that keeps every name, as a program that lists a folder does. The names are
// given back: the caller times freeing them or not (the file list's fill frees nothing).
std::vector<std::string> readdirNames(const QByteArray &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Milliseconds of sort over a copy of names.
template <class Sort>
double sortMs(const QStringList &names, Sort sort)
{
    QStringList copy = names;
    copy.detach();
    const auto start = Clock::now();
    sort(copy);
    return msSince(start);
}

// The same names sorted with and without the folding, in turns: after a sort of each that is
// not counted, each goes first in every other round (so that neither gains from the other
// having warmed the caches), and the ratio is taken round by round, beside the medians.
struct FoldingCost {
    double folded;
    double unfolded;
    double ratio; // the median of the rounds' ratios
};

FoldingCost foldingCost(const QStringList &names, int rounds)
{
    sortMs(names, blattwart::sortNaturally);
    sortMs(names, blattwart::bench::sortUnfolded);
    std::vector<double> folded, unfolded, ratios;
    for (int i = 0; i < rounds; ++i) {
        double f = 0;
        double u = 0;
        if (i % 2 == 0) {
            f = sortMs(names, blattwart::sortNaturally);
            u = sortMs(names, blattwart::bench::sortUnfolded);
        } else {
            u = sortMs(names, blattwart::bench::sortUnfolded);
            f = sortMs(names, blattwart::sortNaturally);
        }
        folded.push_back(f);
        unfolded.push_back(u);
        ratios.push_back(f / u);
    }
    return {medianMs(folded), medianMs(unfolded), medianMs(ratios)};
}

// The names in an arbitrary order, as readdir gives them.
QStringList shuffled(QStringList names)
{
    std::mt19937 rng(42);
    std::shuffle(names.begin(), names.end(), rng);
    return names;
}

QStringList germanNames(int count)
{
    static const char16_t *const stems[] = {u"Prüfstück", u"Maßband", u"Ölwanne", u"Zahnrad",
                                            u"Übergangsstück", u"Gehäuse", u"Achse", u"Straßenkappe",
                                            u"Lüfterrad", u"Mutter"};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::fromUtf16(stems[i % 10]) + QStringLiteral("-%1.drw.%2").arg(i / 70).arg(i % 7 + 1));
    return names;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40000;
    constexpr int Repetitions = 11;

    // A folder of the drawings made by an earlier run can be given, so that two builds are timed
    // on the very same folder.
    const QString given = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir dir;
    const QString full = given.isEmpty() ? dir.filePath(QStringLiteral("voll")) : given;
    const QString empty = dir.filePath(QStringLiteral("leer"));
    if (!dir.isValid() || !QDir().mkpath(full) || !QDir().mkpath(empty))
        return 1;
    const QByteArray fullName = QFile::encodeName(full);
    for (int i = given.isEmpty() ? 0 : count; i < count; ++i) {
        // Names of several versions and parts, as a drawing folder holds them.
        const QByteArray path = fullName + "/teil" + QByteArray::number(i / 7) + ".drw." + QByteArray::number(i % 7 + 1);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1 || ::close(fd) != 0)
            return 1;
    }
    readdirNames(fullName); // warm the cache

    blattwart::FileList list;
    list.resize(257, 97);
    list.show();
    QCoreApplication::processEvents();

    int listed = 0;
    list.setFolder(full); // a first run, not counted
    QCoreApplication::processEvents();

    std::vector<double> listSamples;
    std::vector<double> readdirSamples;
    std::vector<double> keptSamples;
    std::vector<double> listingSamples;
    std::size_t readdirEntries = 0;
    for (int i = 0; i < Repetitions; ++i) {
        list.setFolder(empty);
        QCoreApplication::processEvents();
        auto start = Clock::now();
        list.setFolder(full);
        QCoreApplication::processEvents();
        listSamples.push_back(msSince(start));
        listed = list.count();

        start = Clock::now();
        readdirEntries = readdirNames(fullName).size();
        readdirSamples.push_back(msSince(start));

        start = Clock::now();
        const std::vector<std::string> names = readdirNames(fullName);
        keptSamples.push_back(msSince(start));

        start = Clock::now();
        const QStringList texts = blattwart::listFolder(full).drawings.toList();
        listingSamples.push_back(msSince(start));
        if (texts.size() != count)
            return 1;
    }

    // The order's cost: the same names sorted with and without the folding.
    constexpr int FoldingRounds = 4 * Repetitions + 1;
    const FoldingCost plain = foldingCost(shuffled(blattwart::listFolder(full).drawings.toList()), FoldingRounds);
    const FoldingCost umlauts = foldingCost(shuffled(germanNames(count)), FoldingRounds);

    const double listMs = medianMs(listSamples);
    const double readdirMs = medianMs(readdirSamples);
    std::printf("drawings in the folder:          %d\n", count);
    std::printf("file list filled (median of %d):  %8.2f ms  (%d entries)\n", Repetitions, listMs,
                listed);
    std::printf("plain readdir (median of %d):     %8.2f ms  (%zu entries, freed within)\n", Repetitions,
                readdirMs, readdirEntries);
    const double keptMs = medianMs(keptSamples);
    std::printf("readdir, names kept (median):     %8.2f ms  (freed after the timing)\n", keptMs);
    std::printf("listFolder, as texts (median):    %8.2f ms\n", medianMs(listingSamples));
    std::printf("ratio file list / readdir:        %8.2f\n", listMs / readdirMs);
    std::printf("ratio file list / readdir kept:   %8.2f\n", listMs / keptMs);
    std::printf("sort, letters folded (median):    %8.2f ms\n", plain.folded);
    std::printf("sort, letters unfolded (median):  %8.2f ms\n", plain.unfolded);
    std::printf("ratio sort folded / unfolded:     %8.3f  (median of %d rounds' ratios)\n", plain.ratio,
                FoldingRounds);
    std::printf("German names, folded (median):    %8.2f ms\n", umlauts.folded);
    std::printf("German names, unfolded (median):  %8.2f ms\n", umlauts.unfolded);
    std::printf("ratio German sort folded / unfolded: %5.3f  (median of %d rounds' ratios)\n", umlauts.ratio,
                FoldingRounds);
    return listed == count ? 0 : 1;
}

// SPDX-License-Identifier: MIT
// How long the file list takes from being given a folder of 40,000 drawings until it is filled
// and laid out, beside a plain readdir of the same folder in the same run; and what the folding
// of the code page's letters in the natural order costs of it: the same names sorted with and
// without the folding, side by side, also for German names full of umlauts.
// Usage: window_filelist_bench [count]   (prints the medians and their ratios)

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

std::size_t readdirCount(const QByteArray &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    while (const dirent *entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names.size();
}

// Times sort over a copy of names and adds the time to samples.
template <class Sort>
void sortMs(const QStringList &names, Sort sort, std::vector<double> &samples)
{
    QStringList copy = names;
    copy.detach();
    const auto start = Clock::now();
    sort(copy);
    samples.push_back(msSince(start));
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

    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("voll"));
    const QString empty = dir.filePath(QStringLiteral("leer"));
    if (!dir.isValid() || !QDir().mkpath(full) || !QDir().mkpath(empty))
        return 1;
    for (int i = 0; i < count; ++i) {
        // Names of several versions and parts, as a drawing folder holds them.
        QFile file(full + QStringLiteral("/teil%1.drw.%2").arg(i / 7).arg(i % 7 + 1));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("x");
    }
    const QByteArray fullName = QFile::encodeName(full);
    readdirCount(fullName); // warm the cache

    blattwart::FileList list;
    list.resize(257, 97);
    list.show();
    QCoreApplication::processEvents();

    int listed = 0;
    list.setFolder(full); // a first run, not counted
    QCoreApplication::processEvents();

    std::vector<double> listSamples;
    std::vector<double> readdirSamples;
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
        readdirEntries = readdirCount(fullName);
        readdirSamples.push_back(msSince(start));

        start = Clock::now();
        const qsizetype drawings = blattwart::listDrawings(full).size();
        listingSamples.push_back(msSince(start));
        if (drawings != count)
            return 1;
    }

    // The order's cost: the same names sorted with and without the folding, in turns.
    const QStringList plainNames = shuffled(blattwart::listDrawings(full));
    const QStringList umlautNames = shuffled(germanNames(count));
    std::vector<double> foldedPlain, unfoldedPlain, foldedUmlauts, unfoldedUmlauts;
    for (int i = 0; i < 2 * Repetitions; ++i) {
        // Each goes first in every other turn, so that neither gains from the other's warm-up.
        if (i % 2 == 0) {
            sortMs(plainNames, blattwart::sortNaturally, foldedPlain);
            sortMs(plainNames, blattwart::bench::sortUnfolded, unfoldedPlain);
            sortMs(umlautNames, blattwart::sortNaturally, foldedUmlauts);
            sortMs(umlautNames, blattwart::bench::sortUnfolded, unfoldedUmlauts);
        } else {
            sortMs(umlautNames, blattwart::bench::sortUnfolded, unfoldedUmlauts);
            sortMs(umlautNames, blattwart::sortNaturally, foldedUmlauts);
            sortMs(plainNames, blattwart::bench::sortUnfolded, unfoldedPlain);
            sortMs(plainNames, blattwart::sortNaturally, foldedPlain);
        }
    }

    const double listMs = medianMs(listSamples);
    const double readdirMs = medianMs(readdirSamples);
    std::printf("drawings in the folder:          %d\n", count);
    std::printf("file list filled (median of %d):  %8.2f ms  (%d entries)\n", Repetitions, listMs,
                listed);
    std::printf("plain readdir (median of %d):     %8.2f ms  (%zu entries)\n", Repetitions,
                readdirMs, readdirEntries);
    std::printf("of it listDrawings (median):      %8.2f ms\n", medianMs(listingSamples));
    std::printf("ratio file list / readdir:        %8.2f\n", listMs / readdirMs);
    const double folded = medianMs(foldedPlain);
    const double unfolded = medianMs(unfoldedPlain);
    std::printf("sort, letters folded (median):    %8.2f ms\n", folded);
    std::printf("sort, letters unfolded (median):  %8.2f ms\n", unfolded);
    std::printf("file list with unfolded sort:     %8.2f ms  (the fill less the one sort plus the other)\n",
                listMs - folded + unfolded);
    std::printf("ratio file list folded / unfolded: %7.3f\n", listMs / (listMs - folded + unfolded));
    std::printf("German names, folded (median):    %8.2f ms\n", medianMs(foldedUmlauts));
    std::printf("German names, unfolded (median):  %8.2f ms\n", medianMs(unfoldedUmlauts));
    std::printf("ratio German sort folded / unfolded: %5.3f\n",
                medianMs(foldedUmlauts) / medianMs(unfoldedUmlauts));
    return listed == count ? 0 : 1;
}

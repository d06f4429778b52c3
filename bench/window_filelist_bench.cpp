// How long the file list takes from being given a folder of 40,000 drawings until it is filled
// and laid out, beside a plain readdir of the same folder in the same run.
// Usage: window_filelist_bench [count]   (prints the medians and their ratio)

#include <engine/folderlisting.h>
#include <ui/filelist.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

    const double listMs = medianMs(listSamples);
    const double readdirMs = medianMs(readdirSamples);
    std::printf("drawings in the folder:          %d\n", count);
    std::printf("file list filled (median of %d):  %8.2f ms  (%d entries)\n", Repetitions, listMs,
                listed);
    std::printf("plain readdir (median of %d):     %8.2f ms  (%zu entries)\n", Repetitions,
                readdirMs, readdirEntries);
    std::printf("of it listDrawings (median):      %8.2f ms\n", medianMs(listingSamples));
    std::printf("ratio file list / readdir:        %8.2f\n", listMs / readdirMs);
    return listed == count ? 0 : 1;
}

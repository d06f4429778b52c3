// SPDX-License-Identifier: MIT
// The natural order's sort alone, at 1,000, 10,000, 100,000 and 1,000,000 names, and how its time
// grows per tenfold more names beside what n log n allows (10 x log(10 n) / log(n): x13.3, x12.5,
// x12.0). The names are those of a drawing folder, several versions of each part, in the
// arbitrary order readdir gives them; the sizes take turns round by round, medians. Beside it, as
// the reference for how the memory's caches alone bend the growth: a plain std::sort of the same
// names' sort keys, made beforehand, in the same rounds.
// Usage: naturalsort_bench [rounds=7]

#include <engine/naturalorder.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Made in the order of the list, as a listing makes them, so that they lie in memory as a
// listing's names do.
QStringList drawingNames(int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[std::size_t(i)] = i;
    std::mt19937 rng(42);
    std::shuffle(order.begin(), order.end(), rng);
    QStringList names;
    names.reserve(count);
    for (const int i : order)
        names.append(QStringLiteral("teil%1.drw.%2").arg(i / 7).arg(i % 7 + 1));
    return names;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds of one sort of names, as the mean of enough sorts to last about 20 ms.
double sortMs(const QStringList &names)
{
    const int repeats = std::max(1, 200000 / int(names.size()));
    std::vector<QStringList> copies;
    for (int i = 0; i < repeats; ++i) {
        QStringList copy;
        copy.reserve(names.size());
        for (const QString &name : names)
            copy.append(QString(name.constData(), name.size())); // names of its own, in list order
        copies.push_back(std::move(copy));
    }
    const auto start = Clock::now();
    for (QStringList &copy : copies)
        blattwart::sortNaturally(copy);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
}

// Milliseconds of a std::sort of the keys, made beforehand, as the mean of enough sorts.
double keySortMs(const QStringList &names)
{
    const int repeats = std::max(1, 200000 / int(names.size()));
    std::vector<std::vector<QString>> copies;
    for (int i = 0; i < repeats; ++i) {
        std::vector<QString> keys;
        keys.reserve(std::size_t(names.size()));
        for (const QString &name : names)
            keys.push_back(blattwart::detail::naturalSortKey(name));
        copies.push_back(std::move(keys));
    }
    const auto start = Clock::now();
    for (std::vector<QString> &keys : copies)
        std::sort(keys.begin(), keys.end());
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
}

void printGrowth(const char *what, const int *sizes, const std::vector<std::vector<double>> &samples)
{
    std::printf("%s\n", what);
    double previous = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double ms = median(samples[i]);
        std::printf("%8d names: %9.3f ms", sizes[i], ms);
        if (i > 0) {
            const double nlogn = 10.0 * std::log(double(sizes[i])) / std::log(double(sizes[i - 1]));
            std::printf("   x%.1f per tenfold (n log n: x%.1f)", ms / previous, nlogn);
        }
        std::printf("\n");
        previous = ms;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int sizes[] = {1000, 10000, 100000, 1000000};
    std::vector<QStringList> inputs;
    for (const int size : sizes)
        inputs.push_back(drawingNames(size));
    std::vector<std::vector<double>> samples(std::size(sizes));
    std::vector<std::vector<double>> keySamples(std::size(sizes));
    for (const QStringList &names : inputs) { // a first sort of each, not counted
        sortMs(names);
        keySortMs(names);
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            samples[i].push_back(sortMs(inputs[i]));
            keySamples[i].push_back(keySortMs(inputs[i]));
        }
    }
    char title[80];
    std::snprintf(title, sizeof title, "natural sort alone, medians of %d rounds", rounds);
    printGrowth(title, sizes, samples);
    printGrowth("reference: std::sort of the same sort keys, made beforehand", sizes, keySamples);
    return 0;
}

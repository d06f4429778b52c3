// SPDX-License-Identifier: MIT
#include <fuzz/properties.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace blattwart::fuzz;

namespace {

// Each name is both a sub-folder of the corpus and the key that runProperties() dispatches on. A
// name added here without a branch there is run as a drawing.
const char *const Targets[] = {"basename", "modelnamefilter", "drawingcheck"};

struct CorpusFile
{
    std::string target;
    std::string name;
};

void PrintTo(const CorpusFile &file, std::ostream *out)
{
    *out << file.target << '/' << file.name;
}

QString corpusFolder(const std::string &target)
{
    return QStringLiteral(BLATTWART_FUZZ_CORPUS "/") + QString::fromStdString(target);
}

std::vector<CorpusFile> corpusFiles()
{
    std::vector<CorpusFile> files;
    for (const char *target : Targets) {
        // A missing folder lists as empty and adds no cases here; EveryTargetHasSeeds is the test
        // that fails for it.
        const QStringList names = QDir(corpusFolder(target)).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names)
            files.push_back({target, name.toStdString()});
    }
    return files;
}

// Returns an empty string when the input passes, otherwise the text of the failure, which
// HoldsEveryProperty compares as a string so that gtest prints it.
QString runProperties(const CorpusFile &file, const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    const auto size = size_t(bytes.size());
    if (file.target == "basename")
        return checkBaseName(data, size);
    if (file.target == "modelnamefilter")
        return checkModelNameFilter(data, size);
    // checkDrawing() gets a new folder for each input, removed on return, so that nothing left by
    // one input reaches the next.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("cannot create a temporary folder");
    return checkDrawing(folder.path(), data, size);
}

} // namespace

TEST(FuzzCorpus, EveryTargetHasSeeds)
{
    for (const char *target : Targets)
        EXPECT_FALSE(QDir(corpusFolder(target)).isEmpty(QDir::Files)) << target;
}

class FuzzCorpusFile : public ::testing::TestWithParam<CorpusFile>
{
};

TEST_P(FuzzCorpusFile, HoldsEveryProperty)
{
    QFile file(corpusFolder(GetParam().target) + u'/' + QString::fromStdString(GetParam().name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    EXPECT_EQ(runProperties(GetParam(), file.readAll()).toStdString(), std::string());
}

std::string testName(const ::testing::TestParamInfo<CorpusFile> &param)
{
    // gtest accepts only letters, digits and underscores: target "basename" with a seed "a-1.bin"
    // becomes basename_a_1_bin. Seeds of one target that differ only in punctuation would get the
    // same name, which gtest refuses.
    std::string name = param.param.target + '_' + param.param.name;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzCorpusFile, ::testing::ValuesIn(corpusFiles()), testName);

// SPDX-License-Identifier: MIT
// The window pointed at a place: the folder or drawing it is started on, and one dropped on it.

#include <tests/support/settingshome.h>
#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <handlers/statustexts.h>

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

class Form1Place : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("gespeichert"), {QStringLiteral("alt.drw")});
        m_tree.makeDrawings(QStringLiteral("Gehäuse"), {QStringLiteral("deckel.drw.1"),
                                                         QStringLiteral("welle.drw.3"),
                                                         QStringLiteral("zahnrad.drw")});
        m_tree.enter(QString());
        storeSetting(QStringLiteral("dir1"), native(QStringLiteral("gespeichert")));
    }

    QString native(const QString &relative) const { return QDir::toNativeSeparators(m_tree.path(relative)); }

    // Drops urls on the window as a file manager drops them; whether the window took the drop.
    bool drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint centre = m_window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(Form1Place, WithoutAPlaceTheSavedFolderOpens)
{
    startWindow();
    EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("gespeichert")));
}

// A folder is opened instead of the saved one; a drawing opens its folder with it selected; a
// relative place is taken from the folder the program is started in.
TEST_F(Form1Place, AStartPlaceIsOpenedInsteadOfTheSavedFolder)
{
    const struct {
        QString place;
        QString selected; // the drawing selected, empty: none
    } rows[] = {
        {native(QStringLiteral("Gehäuse")), QString()},
        {native(QStringLiteral("Gehäuse")) + QDir::separator(), QString()},
        {native(QStringLiteral("Gehäuse/welle.drw.3")), QStringLiteral("welle.drw.3")},
        {QStringLiteral("Gehäuse"), QString()},
        {QStringLiteral("./Gehäuse/zahnrad.drw"), QStringLiteral("zahnrad.drw")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.place.toStdString());
        m_startPlace = row.place;
        startWindow();
        EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("Gehäuse")));
        EXPECT_EQ(fileRows().size(), 3);
        EXPECT_EQ(m_window->selectedFileName(), row.selected);
        EXPECT_NE(status(), QString::fromUtf16(FolderUnreadableText));
        closeWindow();
        EXPECT_EQ(storedSetting(QStringLiteral("dir1")), native(QStringLiteral("Gehäuse")));
        storeSetting(QStringLiteral("dir1"), native(QStringLiteral("gespeichert")));
    }
}

TEST_F(Form1Place, AStartPlaceThatIsNotThereOpensTheSavedFolderAndSaysSo)
{
    m_startPlace = native(QStringLiteral("fehlt"));
    startWindow();
    EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("gespeichert")));
    EXPECT_EQ(status(), QString::fromUtf16(FolderUnreadableText));
}

TEST_F(Form1Place, AFolderOrADrawingDroppedOnTheWindowOpensIt)
{
    startWindow();
    ASSERT_TRUE(drop({QUrl::fromLocalFile(m_tree.path(QStringLiteral("Gehäuse")))}));
    EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("Gehäuse")));
    EXPECT_EQ(fileRows().size(), 3);
    EXPECT_TRUE(m_window->selectedFileName().isEmpty());

    ASSERT_TRUE(drop({QUrl::fromLocalFile(m_tree.path(QStringLiteral("gespeichert/alt.drw")))}));
    EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("gespeichert")));
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("alt.drw"));
}

TEST_F(Form1Place, WhatIsNoOneLocalPlaceIsNotTaken)
{
    startWindow();
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/welle.drw"))}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(m_tree.path(QStringLiteral("Gehäuse"))),
                       QUrl::fromLocalFile(m_tree.path(QStringLiteral("gespeichert")))}));
    EXPECT_EQ(m_window->dirPath(), native(QStringLiteral("gespeichert")));
}

} // namespace
} // namespace blattwart::test

// SPDX-License-Identifier: MIT
#include "qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#ifdef BLATTWART_QT_TRANSLATIONS_BUILT_IN
// The resources live in a static library: register them before the first use.
static void initQtTranslationResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside blattwart.
    Q_INIT_RESOURCE(qttranslations);
}
#endif

namespace blattwart {

void useGermanQtTexts()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("blattwart-qt-de");
    // The named child is the mark of an earlier successful call, which makes a second call do
    // nothing.
    if (!app || app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
#ifdef BLATTWART_QT_TRANSLATIONS_BUILT_IN
    initQtTranslationResources();
    const QString folder = QStringLiteral(":/blattwart/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    // Loaded before it is installed, so that a failure leaves the application's translators
    // unchanged. Deleting the object also takes the named child away, and a later call tries
    // again.
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        qWarning("blattwart: Qt's German texts (qtbase_de.qm) are not in %s", qPrintable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace blattwart

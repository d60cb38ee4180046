/*
 * Follows the language from a stored setting to the texts shown. choiceOf() reads the setting,
 * resolve() combines it with the system's languages into a Code, and Texts::of() gives
 * translations, number format and dates for that Code. Texts are values that can exist side by
 * side, whereas install() changes the translator of the whole application, so the test that uses
 * it puts English back at the end.
 */
#include "domain/language/language.h"

#include <QCoreApplication>
#include <QtTest>

using namespace fennick::language;

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void choiceAndSystem_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("spanish");
        QTest::newRow("system, Spanish (US)") << QVariant("system") << QStringList{"es-US", "en-US"} << true;
        // System names may come with an underscore, a hyphen or no region.
        QTest::newRow("system, Spanish (Spain)") << QVariant("system") << QStringList{"es_ES"} << true;
        QTest::newRow("system, plain es") << QVariant("system") << QStringList{"es"} << true;
        // The first system language decides; Spanish further down the list does not count.
        QTest::newRow("system, English first") << QVariant("system") << QStringList{"en-US", "es-MX"} << false;
        QTest::newRow("system, Estonian is not Spanish") << QVariant("system") << QStringList{"et-EE"} << false;
        QTest::newRow("system, none known") << QVariant("system") << QStringList{} << false;
        QTest::newRow("English chosen") << QVariant("en") << QStringList{"es-MX"} << false;
        QTest::newRow("Spanish chosen") << QVariant("es") << QStringList{"en-US"} << true;
        // A language that is not offered falls back to the system, as do values of the wrong type,
        // instead of going straight to English.
        QTest::newRow("unknown: the system") << QVariant("fr") << QStringList{"es-MX"} << true;
        QTest::newRow("not a text: the system") << QVariant(3) << QStringList{"en-GB"} << false;
        QTest::newRow("nothing stored") << QVariant() << QStringList{"es-419"} << true;
    }
    void choiceAndSystem()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, spanish);
        QCOMPARE(resolve(choiceOf(stored), uiLanguages) == Code::Spanish, spanish);
    }

    // Numbers follow the system's Spanish where it is Spanish, else as the US writes Spanish.
    void spanishNumbers_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("written");
        QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << QStringLiteral("75,0");
        // Mexico writes a decimal point and Spain a comma, so the region matters and not just the
        // language.
        QTest::newRow("es_MX") << QLocale(QLocale::Spanish, QLocale::Mexico) << QStringLiteral("75.0");
        QTest::newRow("en_US system") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("75.0");
        // The German system's own comma must not leak into Spanish texts: a system that is not
        // Spanish gives the point.
        QTest::newRow("de_DE system") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("75.0");
    }
    void spanishNumbers()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, written);
        QCOMPARE(Texts::of(Code::Spanish, system).locale().toString(75.0, 'f', 1), written);
        // English keeps the point even on a system that writes a comma.
        QCOMPARE(Texts::of(Code::English, system).locale().toString(75.0, 'f', 1), QStringLiteral("75.0"));
    }

    void textsOfEachLanguage()
    {
        // A default-constructed Texts is the English one.
        const Texts en, es = Texts::of(Code::Spanish);
        QVERIFY(en.isEnglish());
        QCOMPARE(es.code(), Code::Spanish);
        QCOMPARE(en.translate("Files", "All files"), QStringLiteral("All files"));
        QCOMPARE(es.translate("Files", "All files"), QStringLiteral("Todos los archivos"));
        // Plurals in both, English ones from its own file of forms.
        QCOMPARE(en.translate("Recovery", "%n event(s)", nullptr, 1), QStringLiteral("1 event"));
        QCOMPARE(en.translate("Recovery", "%n event(s)", nullptr, 12), QStringLiteral("12 events"));
        QCOMPARE(es.translate("Recovery", "%n event(s)", nullptr, 1), QStringLiteral("1 evento"));
        // Zero takes the plural form in Spanish; only 1 is singular here.
        QCOMPARE(es.translate("Recovery", "%n event(s)", nullptr, 0), QStringLiteral("0 eventos"));
        // A text with no translation stays as written.
        QCOMPARE(es.translate("Nowhere", "Not a known text"), QStringLiteral("Not a known text"));
        QCOMPARE(en.longDate(QDate(2026, 12, 18)), QStringLiteral("December 18, 2026"));
        QCOMPARE(es.longDate(QDate(2026, 12, 18)), QStringLiteral("18 de diciembre de 2026"));
    }

    // The application starts in English (its plurals); a language without a
    // translation leaves the one installed as it was.
    void installedTranslator()
    {
        // Relies on no earlier test having called install(), because the installed language is
        // shared by the whole process.
        QCOMPARE(installed(), Code::English);
        QCOMPARE(QCoreApplication::translate("Recovery", "%n event(s)", nullptr, 2), QStringLiteral("2 events"));
        QVERIFY(install(Code::Spanish));
        QCOMPARE(QCoreApplication::translate("Recovery", "%n event(s)", nullptr, 2), QStringLiteral("2 eventos"));
        // Going back to English must also undo the Spanish texts, not merely change what
        // installed() reports.
        QVERIFY(install(Code::English));
        QCOMPARE(QCoreApplication::translate("Files", "All files"), QStringLiteral("All files"));
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"

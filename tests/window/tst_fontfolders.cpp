/*
 * Feeds hand-written lists of font folders to SelectFormFaceFonts and compares the two sets of
 * paths it returns, those to keep and those to reject. Each TFontFolder gives its own path, its
 * faces with a flag for a wanted one, and its subfolders. The rows come from selection_data, and
 * both sets must match exactly, so a path too many fails as surely as a missing one. A separate
 * test looks for one escaped folder name in the text from RejectingConfiguration.
 */
#include "FontFolderSelection.h"

#include <QTest>

// addColumn and QFETCH carry these types through Qt's meta-type system, so both are declared
// before the class uses them.
Q_DECLARE_METATYPE(std::vector<TFontFolder>)
Q_DECLARE_METATYPE(std::set<std::string>)

// Which font folders and files fontconfig is to leave out, given what their
// caches hold.
class TestFontFolders : public QObject
{
    Q_OBJECT

private slots:
    void selection_data()
    {
        QTest::addColumn<std::vector<TFontFolder>>("folders");
        QTest::addColumn<std::set<std::string>>("kept");
        QTest::addColumn<std::set<std::string>>("rejected");

        const TFontFolder fonts{"/fonts", {}, {"/fonts/ume", "/fonts/latin"}};
        const TFontFolder latin{
            "/fonts/latin", {{"/fonts/latin/a.ttf", false}}, {"/fonts/latin/b"}};
        const TFontFolder latinBelow{"/fonts/latin/b", {{"/fonts/latin/b/c.ttf", false}}, {}};
        const TFontFolder ume{
            "/fonts/ume", {{"/fonts/ume/pgothic.ttf", true}, {"/fonts/ume/mincho.ttf", false}}, {}};
        // /fonts itself lands in neither set, while /fonts/ume is rejected although only its
        // parent's subfolder list names it. Files inside a rejected folder, such as a.ttf, are not
        // listed separately.
        QTest::newRow("no folder holds a face")
            << std::vector{fonts, latin, latinBelow} << std::set<std::string>{}
            << std::set<std::string>{"/fonts/ume", "/fonts/latin", "/fonts/latin/b"};
        QTest::newRow("a face's folder and the way to it stay, with its file alone")
            << std::vector{fonts, latin, latinBelow, ume}
            << std::set<std::string>{"/fonts", "/fonts/ume"}
            << std::set<std::string>{"/fonts/latin", "/fonts/latin/b", "/fonts/ume/mincho.ttf"};

        // A collection file has one entry per face. One wanted face spares sans.ttc; serif.ttc has
        // none and is rejected.
        const TFontFolder collection{"/fonts/cjk",
                                     {{"/fonts/cjk/sans.ttc", false},
                                      {"/fonts/cjk/sans.ttc", true},
                                      {"/fonts/cjk/serif.ttc", false}},
                                     {}};
        QTest::newRow("a collection with a wanted face stays whole")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/cjk"}}, collection}
            << std::set<std::string>{"/fonts", "/fonts/cjk"}
            << std::set<std::string>{"/fonts/cjk/serif.ttc"};

        // A configured folder that holds a face keeps the folders above it
        // out of the way too; a face deep below keeps every folder between.
        const TFontFolder home{"/home/u/.fonts", {{"/home/u/.fonts/ipagp.ttf", true}}, {}};
        const TFontFolder deep{"/fonts/a/b", {{"/fonts/a/b/vl.ttf", true}}, {}};
        // /home and /home/u are not in the input: kept parents are taken from the path itself,
        // stopping short of the root.
        QTest::newRow("faces in two configured folders, one deep below")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/a", "/fonts/latin"}},
                           TFontFolder{"/fonts/a", {}, {"/fonts/a/b"}}, deep, latin, home}
            << std::set<std::string>{"/fonts", "/fonts/a", "/fonts/a/b",
                                     "/home",  "/home/u",  "/home/u/.fonts"}
            << std::set<std::string>{"/fonts/latin", "/fonts/latin/b"};
    }
    void selection()
    {
        QFETCH(std::vector<TFontFolder>, folders);
        QFETCH(std::set<std::string>, kept);
        QFETCH(std::set<std::string>, rejected);
        const TFontSelection selection = SelectFormFaceFonts(folders);
        QVERIFY(selection.Kept == kept);
        QVERIFY(selection.Rejected == rejected);
    }

    // Folder names go into the configuration as XML text.
    void rejectingConfigurationEscapesNames()
    {
        const std::string configuration = RejectingConfiguration({"/fonts/R&D <old>"});
        QVERIFY(configuration.find("<glob>/fonts/R&amp;D &lt;old&gt;</glob>") != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(TestFontFolders)
#include "tst_fontfolders.moc"

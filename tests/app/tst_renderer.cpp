/*
 * Checks how a renderer is chosen from a setting and the OpenGL renderer's name. The name reaches
 * choose() through a callback, so the tests feed it plain strings and can count how often it is
 * asked for. Each test reads its rows from the _data slot of the same name.
 */
#include "platform/renderer.h"

#include <QtTest>

using namespace fennick::renderer;

class RendererTest : public QObject {
    Q_OBJECT
private slots:
    // On auto, the OpenGL renderer's name decides.
    void autoFollowsTheOpenGLRenderer_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("softpipe") << "softpipe" << true;
        QTest::newRow("swrast") << "Mesa DRI swrast" << true;
        QTest::newRow("Microsoft Basic Render Driver") << "Microsoft Basic Render Driver" << true;
        QTest::newRow("a hardware renderer") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("another hardware renderer") << "NVIDIA GeForce GTX 1050/PCIe/SSE2" << false;
        QTest::newRow("no OpenGL at all") << "" << true;
    }
    void autoFollowsTheOpenGLRenderer()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        // An empty name must not count as a software rasteriser, even in a row marked software,
        // while the choice on auto still follows that column.
        QCOMPARE(isSoftwareRasteriser(renderer), software && !renderer.isEmpty());
        QCOMPARE(choose(Setting::Auto, [&] { return renderer; }), software ? Choice::Software : Choice::Default);
    }

    // CORVANTA_RENDERER: software and opengl decide without asking OpenGL anything.
    void theVariableOverrides_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("setting"); // -1: not understood
        QTest::addColumn<QString>("probed");
        QTest::addColumn<int>("choice");
        // The probed name contradicts the setting here and in the next row, so a choice taken from
        // the probe would fail.
        QTest::newRow("software on a GPU")
            << "software" << int(Setting::Software) << "NVIDIA GeForce" << int(Choice::Software);
        QTest::newRow("opengl without one") << "opengl" << int(Setting::OpenGL) << "llvmpipe" << int(Choice::Default);
        QTest::newRow("auto") << "auto" << int(Setting::Auto) << "llvmpipe" << int(Choice::Software);
        QTest::newRow("unset") << "" << int(Setting::Auto) << "AMD Radeon RX 580" << int(Choice::Default);
        QTest::newRow("case and spaces") << " Software " << int(Setting::Software) << "AMD Radeon"
                                         << int(Choice::Software);
        QTest::newRow("not understood") << "vulkan" << -1 << "" << -1;
    }
    void theVariableOverrides()
    {
        QFETCH(QString, value);
        QFETCH(int, setting);
        QFETCH(QString, probed);
        QFETCH(int, choice);
        const std::optional<Setting> parsed = parseSetting(value);
        // A value that is not understood must give no setting; the test then ends, so that row's
        // choice is not compared.
        QCOMPARE(parsed.has_value(), setting >= 0);
        if (!parsed)
            return;
        QCOMPARE(int(*parsed), setting);
        int probes = 0;
        QCOMPARE(int(choose(*parsed,
                            [&] {
                                ++probes;
                                return probed;
                            })),
                 choice);
        // Auto has to ask for the name exactly once, the fixed settings not at all.
        QCOMPARE(probes, *parsed == Setting::Auto ? 1 : 0);
    }
};

// No GUI application is needed, as the names come from the test rows.
QTEST_GUILESS_MAIN(RendererTest)
#include "tst_renderer.moc"

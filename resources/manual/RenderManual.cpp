// Renders the manual's Markdown into the PDF the bundle carries; run by the
// build with the offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

// Dots per inch of the PDF's grid; at 300, a margin of 20 mm comes to about 236 dots.
constexpr int kResolution = 300;
constexpr int kMarginMm = 20;
constexpr qreal kBodyPointSize = 10.5;

} // namespace

int main(int argc, char* argv[])
{
    // Fonts and text layout need a living application object, so it is made before the document.
    QGuiApplication application(argc, argv);
    // A wrong argument count ends with 2, an unreadable source with 1, so the caller can tell them
    // apart.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manual.md> <manual.pdf>\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(kBodyPointSize);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("TALVO-VORN Voice Editor"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    // Breaks the text into pages by the writer's layout and resolution, so both have to be set
    // before this call.
    document.print(&writer);
    return 0;
}

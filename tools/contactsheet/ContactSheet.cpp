// Draws every built-in picture and the program icon, each at its own size and
// enlarged eight times pixel for pixel, into one labelled PNG.

#include "PictureSet.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

// One cell of the sheet: its caption and the picture at its own size.
struct TEntry
{
    QString Label;
    QImage Picture;
};

constexpr int Zoom = 8;
constexpr int Margin = 16;
constexpr int LabelHeight = 24;
constexpr int ColumnCount = 4;
// The enlarged picture, a gap and the picture at its own size, side by side.
constexpr int CellWidth = TPictureSet::PictureSize * Zoom + Margin + TPictureSet::PictureSize;
constexpr int CellHeight = LabelHeight + TPictureSet::PictureSize * Zoom;

// The order here is the reading order on the sheet: back, faces, mark, then icons. With 12 faces
// that makes 1 + 12 + 1 + 2 = 16 entries.
std::vector<TEntry> Entries()
{
    const TPictureSet pictures;
    std::vector<TEntry> entries;
    entries.push_back({QStringLiteral("Image1 card back"), pictures.Picture(CardBack)});
    for (int face = 1; face <= PairCount; ++face) {
        // The label counts images from 1 while slots count from 0, hence the + 1.
        entries.push_back({QStringLiteral("Image%1 face %2").arg(FaceSlot(face) + 1).arg(face),
                           pictures.Picture(FaceSlot(face))});
    }
    entries.push_back({QStringLiteral("Image14 match mark"), pictures.Picture(MatchMark)});
    for (int size : {32, 16}) {
        // One arg() call fills both places: 32 gives "icon 32 x 32".
        entries.push_back(
            {QStringLiteral("icon %1 x %1").arg(size), pictures.ProgramIconImage(size)});
    }
    return entries;
}

// One cell: the label above, the picture enlarged, and at its own size beside it.
void DrawEntry(QPainter& painter, const TEntry& entry, QPoint topLeft)
{
    painter.drawText(QRect(topLeft, QSize(CellWidth, LabelHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter, entry.Label);
    const QPoint picture = topLeft + QPoint(0, LabelHeight);
    // Fast transformation takes the nearest pixel without blending, so each source pixel becomes a
    // sharp 8 × 8 block.
    const QImage enlarged = entry.Picture.scaled(entry.Picture.size() * Zoom, Qt::IgnoreAspectRatio,
                                                 Qt::FastTransformation);
    painter.drawImage(picture, enlarged);
    painter.drawImage(picture + QPoint(TPictureSet::PictureSize * Zoom + Margin, 0), entry.Picture);
}

QImage ContactSheet()
{
    const std::vector<TEntry> entries = Entries();
    // Rounds up so that a part-filled row still gets its space: 16 entries give 19 / 4 = 4 rows,
    // 17 would give 5.
    const int rows = (static_cast<int>(entries.size()) + ColumnCount - 1) / ColumnCount;
    // One margin before the first cell and one after each, across and down.
    QImage sheet(Margin + ColumnCount * (CellWidth + Margin), Margin + rows * (CellHeight + Margin),
                 QImage::Format_RGB32);
    // Grey, so that white pixels and transparent icon pixels can be told apart.
    sheet.fill(QColor(0xC0, 0xC0, 0xC0));

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QFont font;
    font.setFamilies({QStringLiteral("Ume P Gothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans")});
    font.setPixelSize(14);
    painter.setFont(font);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Fills row by row: entry 5 lands in column 1, row 1, both counted from 0.
        const QPoint cell(Margin + (i % ColumnCount) * (CellWidth + Margin),
                          Margin + (i / ColumnCount) * (CellHeight + Margin));
        DrawEntry(painter, entries[i], cell);
    }
    return sheet;
}

} // namespace

// Exit status 0 means written, 1 that saving failed, 2 wrong usage.
int main(int argc, char* argv[])
{
    // Has to exist before any text is drawn, since fonts depend on it.
    QGuiApplication app(argc, argv);
    // Read from Qt rather than argv, so options Qt takes for itself are already removed; the
    // program name and the output path remain.
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: contactsheet OUTPUT.png\n");
        return 2;
    }
    // The format is given outright, so the file is PNG whatever its extension.
    if (!ContactSheet().save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}

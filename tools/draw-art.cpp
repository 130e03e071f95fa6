// Draws the program's pictures into res/. Run tools/draw-art.sh after changing them; the PNGs are committed.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

// A walking war machine seen from the front, drawn in a 100 x 100 box: legs, arms with weapon pods, torso,
// head; then the visor and the missile ports. The PNGs and the SVG icon draw the same shapes.
const std::vector<QPolygonF> kWalkerBody = {
    QPolygonF({{34, 58}, {46, 58}, {44, 80}, {48, 92}, {30, 92}, {34, 80}}),
    QPolygonF({{54, 58}, {66, 58}, {66, 80}, {70, 92}, {52, 92}, {56, 80}}),
    QPolygonF({{16, 30}, {28, 30}, {28, 58}, {22, 64}, {14, 58}}),
    QPolygonF({{72, 30}, {84, 30}, {86, 58}, {78, 64}, {72, 58}}),
    QPolygonF({{28, 24}, {72, 24}, {76, 40}, {66, 60}, {34, 60}, {24, 40}}),
    QPolygonF({{40, 10}, {60, 10}, {64, 24}, {36, 24}}),
};
// Drawn over the head in the visor colour, in the same 100 x 100 box.
const QPolygonF kWalkerVisor({{42, 15}, {58, 15}, {60, 20}, {40, 20}});
// In box units, so it scales with whatever transform the painter carries.
constexpr double kPortRadius = 1.3;

// Three ports per arm, 4 units apart at height 35: left at x 18.5, 22.5, 26.5 and right at 74.5,
// 78.5, 82.5, added in left-right pairs.
std::vector<QPointF> WalkerPorts() {
    std::vector<QPointF> ports;
    for (int i = 0; i < 3; ++i) {
        ports.emplace_back(18.5 + 4.0 * i, 35);
        ports.emplace_back(74.5 + 4.0 * i, 35);
    }
    return ports;
}

// Draws in box coordinates and relies on the caller's transform for place and size; the pen width
// of 2 scales with it. Body parts come first so the visor and the edge-coloured ports sit on top.
void DrawWalker(QPainter& p, const QColor& body, const QColor& edge, const QColor& visor) {
    p.setPen(QPen(edge, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    for (const QPolygonF& part : kWalkerBody) p.drawPolygon(part);
    p.setBrush(visor);
    p.drawPolygon(kWalkerVisor);
    p.setBrush(edge);
    for (const QPointF& port : WalkerPorts()) p.drawEllipse(port, kPortRadius, kPortRadius);
}

// A round emblem: steel ring, dark field, the walker in the middle.
QImage Emblem(int size) {
    // Filled transparent so the corners outside the ring stay clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit box onto the image: at size 32 one unit is 0.32 pixels.
    p.scale(size / 100.0, size / 100.0);
    // The gradient centre sits up and left of the ring's centre, lighting that side.
    QRadialGradient ring(QPointF(40, 35), 70);
    ring.setColorAt(0, QColor(230, 232, 236));
    ring.setColorAt(1, QColor(90, 96, 108));
    p.setPen(QPen(QColor(40, 42, 48), 2));
    p.setBrush(ring);
    p.drawEllipse(QPointF(50, 50), 48, 48);
    QLinearGradient field(0, 0, 0, 100);
    field.setColorAt(0, QColor(120, 20, 24));
    field.setColorAt(1, QColor(50, 6, 10));
    p.setBrush(field);
    // The pen set for the ring is still in force here, which is why the SVG strokes both circles.
    p.drawEllipse(QPointF(50, 50), 40, 40);
    // Shrinks the walker to 62% about the box centre, then moves that centre to (50, 52): the arm
    // corner (16, 30) lands at (28.92, 39.6). restore() drops this transform and the walker's pen
    // and brush.
    p.save();
    p.translate(50, 52);
    p.scale(0.62, 0.62);
    p.translate(-50, -50);
    DrawWalker(p, QColor(210, 214, 220), QColor(30, 30, 34), QColor(255, 190, 40));
    p.restore();
    return image;
}

// The splash picture: a walker against a dusk sky over broken ground, with a targeting reticle.
QImage Splash(int width, int height) {
    // No fill is needed because the sky gradient covers the whole image.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(20, 24, 52));
    sky.setColorAt(0.55, QColor(170, 70, 40));
    sky.setColorAt(0.75, QColor(240, 170, 80));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 170));
    p.drawEllipse(QPointF(width * 0.72, height * 0.62), width * 0.12, width * 0.12);
    p.setBrush(QColor(40, 30, 36));
    QPolygonF hills;
    hills << QPointF(0, height);
    // A point every tenth of the width, heights cycling through 0.72, 0.77 and 0.82 of the height;
    // at 200 x 280 the steps are 20 pixels and the ridge runs 201.6, 215.6, 229.6, then repeats.
    for (int x = 0; x <= width; x += width / 10) {
        hills << QPointF(x, height * (0.72 + 0.05 * ((x / (width / 10)) % 3)));
    }
    hills << QPointF(width, height);
    p.drawPolygon(hills);
    p.save();
    p.translate(width * 0.08, height * 0.22);
    // The walker's box spans 84% of the width, 168 pixels on the 200-pixel splash, with its corner
    // 8% across and 22% down.
    p.scale(width * 0.84 / 100.0, width * 0.84 / 100.0);
    DrawWalker(p, QColor(70, 74, 84), QColor(12, 12, 16), QColor(255, 200, 60));
    p.restore();
    p.setPen(QPen(QColor(120, 255, 140, 200), 2));
    p.setBrush(Qt::NoBrush);
    // Circle radius is a tenth of the width; the four ticks run from 0.04 to 0.15 of the width out
    // from the centre, leaving the middle open.
    const QPointF aim(width * 0.5, height * 0.3);
    p.drawEllipse(aim, width * 0.1, width * 0.1);
    p.drawLine(aim - QPointF(width * 0.15, 0), aim - QPointF(width * 0.04, 0));
    p.drawLine(aim + QPointF(width * 0.04, 0), aim + QPointF(width * 0.15, 0));
    p.drawLine(aim - QPointF(0, width * 0.15), aim - QPointF(0, width * 0.04));
    p.drawLine(aim + QPointF(0, width * 0.04), aim + QPointF(0, width * 0.15));
    p.setPen(QPen(QColor(10, 10, 14), 4));
    // A 4-pixel frame inset by one pixel.
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    return image;
}

// Writes each vertex as "x,y" and separates vertices with spaces, the form of an SVG points
// attribute.
QString SvgPoints(const QPolygonF& polygon) {
    QStringList points;
    for (const QPointF& point : polygon) points << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    return points.join(QLatin1Char(' '));
}

// The emblem as a scalable icon, shape for shape as Emblem() draws it.
QString EmblemSvg() {
    // Colours and transform repeat Emblem's: #e6e8ec is QColor(230, 232, 236), and the group
    // transform is its translate, scale, translate.
    QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 100 100\">\n"
        "  <defs>\n"
        "    <radialGradient id=\"ring\" cx=\"40\" cy=\"35\" r=\"70\" gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"#e6e8ec\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#5a606c\"/>\n"
        "    </radialGradient>\n"
        "    <linearGradient id=\"field\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"100\" gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"#781418\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#32060a\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#ring)\" stroke=\"#282a30\" stroke-width=\"2\"/>\n"
        "  <circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"url(#field)\" stroke=\"#282a30\" stroke-width=\"2\"/>\n"
        "  <g transform=\"translate(50 52) scale(0.62) translate(-50 -50)\" stroke=\"#1e1e22\" stroke-width=\"2\"\n"
        "     stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
    for (const QPolygonF& part : kWalkerBody)
        svg += QStringLiteral("    <polygon fill=\"#d2d6dc\" points=\"%1\"/>\n").arg(SvgPoints(part));
    svg += QStringLiteral("    <polygon fill=\"#ffbe28\" points=\"%1\"/>\n").arg(SvgPoints(kWalkerVisor));
    for (const QPointF& port : WalkerPorts()) {
        svg += QStringLiteral("    <circle fill=\"#1e1e22\" cx=\"%1\" cy=\"%2\" r=\"%3\"/>\n")
                   .arg(port.x())
                   .arg(port.y())
                   .arg(kPortRadius);
    }
    svg += QStringLiteral("  </g>\n</svg>\n");
    return svg;
}

bool Save(const QImage& image, const QString& path) {
    // Writes PNG whatever the extension, and reports a failure on standard error.
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool SaveText(const QString& text, const QString& path) {
    QFile file(path);
    // Fails if the file can't be opened, the write reports an error or the flush fails.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0 && file.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument, if given, names the output folder; otherwise res.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("res");
    // The && chain stops at the first failed write, so later files are skipped and the exit status
    // is 1.
    bool ok = Save(Emblem(96), folder + "/logo.png") && Save(Emblem(64), folder + "/ostravane.png") &&
              Save(Emblem(32), folder + "/ostravane-32.png") && Save(Splash(200, 280), folder + "/splash.png");
    // The desktop's icon theme sizes, and the scalable icon.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = ok && Save(Emblem(size), folder + QStringLiteral("/icons/%1.png").arg(size));
    ok = ok && SaveText(EmblemSvg(), folder + "/icons/scalable.svg");
    return ok ? 0 : 1;
}

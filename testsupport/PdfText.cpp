#include "testsupport/PdfText.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx::test {

namespace {

struct PlacedWord {
    double left, top, bottom;
    QString text;
};

// One page's words as lines: a word belongs to the line whose first word's middle is within a
// quarter of the smaller height of its own, so a larger or smaller font on the same line stays on
// it while lines set closer than their fonts' height stay apart.
QString pageLines(std::vector<PlacedWord> words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const PlacedWord& a, const PlacedWord& b) { return a.top < b.top; });
    QStringList lines;
    std::vector<PlacedWord> line;
    auto flush = [&] {
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedWord& a, const PlacedWord& b) { return a.left < b.left; });
        QStringList texts;
        for (const PlacedWord& w : line)
            texts << w.text;
        if (!texts.isEmpty())
            lines << texts.join(u' ');
        line.clear();
    };
    for (const PlacedWord& w : words) {
        if (!line.empty()) {
            const PlacedWord& first = line.front();
            const double apart = std::abs((w.top + w.bottom) - (first.top + first.bottom)) / 2;
            if (apart > std::min(w.bottom - w.top, first.bottom - first.top) / 4)
                flush();
        }
        line.push_back(w);
    }
    flush();
    return lines.join(u'\n');
}

}  // namespace

QString pdfPageText(const QString& tool, const QString& pdf) {
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         pdf, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QXmlStreamReader xml(process.readAllStandardOutput());
    QStringList pages;
    std::vector<PlacedWord> words;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"page") {
            words.clear();
        } else if (xml.isEndElement() && xml.name() == u"page") {
            pages << pageLines(words);
        } else if (xml.isStartElement() && xml.name() == u"word") {
            const QXmlStreamAttributes a = xml.attributes();
            PlacedWord w{a.value(QStringLiteral("xMin")).toDouble(),
                         a.value(QStringLiteral("yMin")).toDouble(),
                         a.value(QStringLiteral("yMax")).toDouble(),
                         {}};
            w.text = xml.readElementText();
            words.push_back(std::move(w));
        }
    }
    return pages.join(u'\f');
}

}  // namespace vx::test

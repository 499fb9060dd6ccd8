#include "platform/ui/ColumnLayout.h"

#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vx::ui {

namespace {
const QString kColumns = QStringLiteral("Columns/Count");

ColumnAlignment alignmentOf(int v) {
    switch (v) {
        case 1:
            return ColumnAlignment::Right;
        case 2:
            return ColumnAlignment::Center;
        default:
            return ColumnAlignment::Left;
    }
}

QString columnGroup(int i) {
    return QStringLiteral("Column%1").arg(i + 1);
}
}  // namespace

QStringList layoutCandidates(const QStringList& prefixes, int dpiMode) {
    QStringList out;
    for (const QString& prefix : prefixes) {
        if (dpiMode == 1)
            out << vx::os::programPath(prefix + QStringLiteral("1.conf"));
        out << vx::os::programPath(prefix + QStringLiteral("0.conf"));
    }
    return out;
}

QString layoutSavePath(const QString& prefix, int dpiMode) {
    return vx::os::programPath(
        prefix + (dpiMode == 1 ? QStringLiteral("1.conf") : QStringLiteral("0.conf")));
}

bool saveGridLayout(const QString& path, const GridLayout& layout) {
    QSettings s(path, QSettings::IniFormat);
    s.clear();
    s.setValue(kColumns, int(layout.size()));
    for (int i = 0; i < layout.size(); ++i) {
        const ColumnLayout& c = layout[i];
        s.beginGroup(columnGroup(i));
        s.setValue(QStringLiteral("Field"), c.fieldName);
        s.setValue(QStringLiteral("Width"), c.width);
        s.setValue(QStringLiteral("Visible"), c.visible ? 1 : 0);
        s.setValue(QStringLiteral("Alignment"), int(c.alignment));
        s.setValue(QStringLiteral("Title"), c.title);
        s.setValue(QStringLiteral("TitleAlignment"), int(c.titleAlignment));
        s.endGroup();
    }
    s.sync();
    return s.status() == QSettings::NoError;
}

std::optional<GridLayout> loadGridLayout(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError || !s.contains(kColumns))
        return std::nullopt;
    GridLayout out;
    const int count = s.value(kColumns).toInt();
    for (int i = 0; i < count; ++i) {
        s.beginGroup(columnGroup(i));
        ColumnLayout c;
        c.fieldName = s.value(QStringLiteral("Field")).toString();
        c.width = s.value(QStringLiteral("Width"), c.width).toInt();
        c.visible = s.value(QStringLiteral("Visible"), 1).toInt() != 0;
        c.alignment = alignmentOf(s.value(QStringLiteral("Alignment")).toInt());
        c.title = s.value(QStringLiteral("Title")).toString();
        c.titleAlignment = alignmentOf(s.value(QStringLiteral("TitleAlignment")).toInt());
        s.endGroup();
        if (!c.fieldName.isEmpty())
            out << c;
    }
    return out;
}

std::optional<GridLayout> GridLayoutLoader::loadFirst(const QStringList& candidates) {
    for (const QString& path : candidates) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        f.close();
        if (!lastBytes_.isNull() && bytes == lastBytes_)
            return std::nullopt;
        std::optional<GridLayout> layout = loadGridLayout(path);
        if (!layout)
            continue;
        lastPath_ = path;
        lastBytes_ = bytes;
        return layout;
    }
    return std::nullopt;
}

}  // namespace vx::ui

#pragma once

#include <QDate>
#include <QString>

namespace vx::printforms {

// One calendar command's settings: the defaults, then its items.
struct CalendarSettings {
    int width = 0;  // dots
    int startMonth = 1;
    int startYear = 2000;
    int months = 12;
    int perRow = 12;
    bool weekNumbers = false;
    int markerForm = 0;  // 0 circle, 1 rectangle
    bool markerFrame = false;
    QDate markDate;
    QString fontFace;
};

// The month overview's measures in dots.
struct CalendarGeometry {
    int monthWidth = 0;
    int dayWidth = 0;
    int margin = 0;
    int weekOffset = 0;  // of the first weekday column from the month's left edge
    int fontHeight = 0;
    int rowHeight = 0;
    int penWidth = 0;
    int bandHeight = 0;  // of the silver title band
};

CalendarGeometry calendarGeometry(const CalendarSettings& settings, int dpiX, int dpiY);

// Line (from 1) and weekday column (Monday 1 … Sunday 7) of `day` in its month's sheet.
int calendarLine(const QDate& day);

}  // namespace vx::printforms

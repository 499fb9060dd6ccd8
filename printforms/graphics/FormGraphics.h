#pragma once

#include "printforms/barcode/BarcodeDrawing.h"
#include "printforms/language/Ports.h"

#include <QColor>
#include <QPen>
#include <functional>

namespace vx::printforms {

class FormInterpreter;

// What the graphics commands read beside the run: folders, settings and other modules.
struct GraphicsSources {
    QString dataFolder;     // the active client's, where pictures lie
    QString programFolder;  // where the measurement layout lies
    QChar barcodePrefix = u'#';
    // The client number in predefined barcodes, empty unless times are kept for all clients.
    QString clientNumber;
    bool stockModule = false;
    bool distributionModule = false;
    // The print mode of the batch dialog (0 while it is not shown).
    std::function<int()> batchPrintMode;
    // The name of a measure by its layout character; absent: the measures have no names.
    std::function<QString(QChar)> massName;
};

// Pictures, colours, rectangles, lines, barcodes, measurement grids and the calendar sheet on
// the run's device.
class FormGraphics final : public GraphicsCommands {
public:
    FormGraphics(FormInterpreter& in, GraphicsSources sources);

    std::optional<QColor> colour(FormState& state, const QString& text) override;
    void lineItems(FormState& state, const QString& items) override;
    void leaderLine(FormState& state, QPoint from, QPoint to, const QString& items) override;
    void rectangle(FormState& state, const QString& parameters) override;
    void picture(FormState& state, const QString& parameters) override;
    void barcode(FormState& state, const QString& content, const QString& options) override;
    void dimensions(FormState& state, const QString& parameters) override;
    void calendar(FormState& state, const QString& parameters) override;

    // The content of a predefined barcode ("F0"–"FX"); other contents unchanged.
    QString predefinedBarcode(FormState& state, const QString& content);

private:
    struct LineRun;
    bool fatal(const QString& message, const QString& context);
    QPen currentPen(FormState& state) const;
    QBrush currentBrush(FormState& state) const;
    QString field(FormState& state, int table, const QString& name);
    void LineItem(FormState& state, const QString& item, int number, LineRun& run);
    void DrawPicture(FormState& state, const QString& parameters);
    void FillRectangle(FormState& state, const QString& parameters);
    void PlaceBarcode(FormState& state, const QString& content, const QString& options);
    bool BarcodeOption(FormState& state, const QString& option, barcode::BarcodeRequest& r);
    void PrintMasse(FormState& state, const QString& parameters);

    FormInterpreter& in_;
    GraphicsSources sources_;
    // The canvas's pen as the commands leave it; width -1 is the run's 0.2 mm.
    QPen pen_{Qt::black};
    int penWidth_ = -1;
    barcode::EanTextLayout ean_;
};

}  // namespace vx::printforms

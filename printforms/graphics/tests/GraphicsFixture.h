#pragma once

#include "printforms/graphics/FormGraphics.h"
#include "printforms/language/tests/FormFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vx::test {

// A form run on the recording device with the graphics commands installed; pictures and the
// measurement layout lie in the temporary folders.
class GraphicsFixture : public FormFixture {
protected:
    GraphicsFixture() : graphics(in, sources()) {
        state.ports.graphics = &graphics;
        engine.Running = true;
    }

    GraphicsSources sources() {
        QDir(folder.path()).mkpath(QStringLiteral("Daten"));
        GraphicsSources s;
        s.dataFolder = dataFolder();
        s.programFolder = folder.path();
        s.massName = [this](QChar c) { return massNames.value(c); };
        return s;
    }
    QString dataFolder() const { return folder.filePath(QStringLiteral("Daten")); }

    // The next box is the stopping report that begins with `message`, then its "!" or the
    // line of the error behind it.
    void expectStop(const QString& message) {
        const QString end = message.contains(u'!') ? QString() : QStringLiteral("[!\n]");
        dialogs.expectMatch(ui::MessageKind::Error,
                            QRegularExpression(u'^' + QRegularExpression::escape(message) + end));
    }

    template <class T>
    std::vector<T> drawn() const {
        std::vector<T> out;
        for (const auto& page : device.pages())
            for (const print::PageItem& item : page.items)
                if (const auto* t = std::get_if<T>(&item))
                    out.push_back(*t);
        return out;
    }

    QTemporaryDir folder;
    QMap<QChar, QString> massNames;
    FormGraphics graphics;
};

}  // namespace vx::test

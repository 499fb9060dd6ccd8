// A help map of any bytes gives for every page code at most one page name, from the line of that
// code, without line breaks or surrounding blanks.
#include "fuzz/FuzzCheck.h"
#include "shell/search/HelpWiki.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <QStringDecoder>

using namespace vx::shell;
using vx::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int helpCode = input.ConsumeIntegral<int>();
    HelpPageState state;
    // Without the drawn flag the tab keeps its default, so the unset state is tried as well.
    if (input.ConsumeBool())
        state.clientSettingsTab = input.ConsumeIntegralInRange(-1, 20);
    state.paarAnrede = input.ConsumeBool();
    state.openItemsMode = QLatin1Char(input.ConsumeBool() ? 'O' : 'V');
    if (input.ConsumeBool())
        state.addressServicesMode = input.ConsumeIntegralInRange(-1, 10);
    state.offsets[1] = input.ConsumeIntegralInRange(0, 99999);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const int page = helpPageCode(helpCode, state);
    // Stateless makes a sequence cut off at the end an error instead of leaving it to wait for
    // more bytes. A lone byte E4 thus leads to the windows-1252 reading, where it is "ä".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString map = utf8.decode(bytes);
    if (utf8.hasError())
        map = QStringDecoder("windows-1252").decode(bytes);
    // Tries the code worked out from the state, the raw one, which may be any int and so negative,
    // and both ends of the permitted range.
    for (const int code : {page, helpCode, 0, 99999}) {
        const QString name = wikiPageOf(map, code);
        require(!name.contains(u'\n') && !name.contains(u'\r'), "a page name is one line");
        require(name == name.trimmed(), "a page name has no surrounding blanks");
        if (!name.isEmpty()) {
            require(code >= 0 && code <= 99999, "only five-digit codes have pages");
            // Code 42 must occur as "00042". The range check comes first because padding to five
            // digits only fits codes within it.
            require(map.contains(QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'))),
                    "a page comes from the line of its code");
        }
    }
    return 0;
}

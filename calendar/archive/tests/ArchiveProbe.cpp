// A second program for the archive's crash tests, on client 1 of <folder>:
//   <folder> <n> <step> <copy|move|archive|delete|together> <source> <store>
// files <source> for address 4711 into the static store <store> (archive: moves the store's first
// entry into the archive store <source>; delete: deletes the store's first entry; together: moves
// <source> and <source>2 into one folder entry; storage: moves the store's first entry to the
// mobile store <source>; edit: the same with the entry renamed "neu" in the same save; links: moves
// the links of address 4711 to address 4712; positions: copies the links of service position 101 to
// position 11 of document 900; takeover: takes all remembered entries of address 4711 over into
// address 4712), dying by SIGKILL at the n-th write to the archive tables (n > 0), inside the -n-th
// commit (n < 0), or at the <step>-th file step (step > 0). Prints "done" when it got through.
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 6, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            vx::core::DateiAblageIni ini;
            ini.Statisch = args[5];
            ini.Dynamisch = ini.Mobil = ini.Statisch;
            ini.Check = true;
            const bool archive = args[3] == u"archive";
            if (archive)
                ini.Archiv = args[4];
            if (args[3] == u"storage" || args[3] == u"edit")
                ini.Mobil = args[4];
            vx::calendar::RecordLinks links(dm);
            vx::os::FakeFileOps files;
            files.desktopTrash = false;
            files.killAt = args[2].toInt();
            vx::calendar::TDatenModulFileLink module(dm, links, files, ini);
            if (!module.tablesThere())
                return 10;
            vx::calendar::LinkKontext k;
            k.link = {dm.Mandant.ID, 10, 4711, QStringLiteral("X"), -1, -1};
            module.setKontext(k);
            if (!vx::test::killAtWrite(dm, {&module.TDateiAblage(), &module.TDateiLink()},
                                       args[1].toInt()))
                return 4;
            if (args[3] == u"together") {
                const std::optional<vx::calendar::NeuerEintrag> e =
                    module.PrepareEntry(args[4], true);
                return e && module.FileTogether({args[4], args[4] + u'2'}, *e, false) ? 0 : 9;
            }
            if (args[3] == u"storage" || args[3] == u"edit") {
                vx::calendar::AblageVerfuegbarkeit flags = module.verfuegbarkeit();
                flags.MobilOK = true;
                module.setVerfuegbarkeit(flags);
                module.TDateiAblage().first();
                if (args[3] == u"storage")
                    return module.MoveEntryStorage(3) ? 0 : 9;
                vx::calendar::NeuerEintrag e = module.currentEntry();
                e.Ablage = 3;
                e.DateiName = QStringLiteral("neu");
                return module.SaveEntry(e) ? 0 : 9;
            }
            if (args[3] == u"links")
                return module.MoveLinks(k.link,
                                        {dm.Mandant.ID, 10, 4712, QStringLiteral("X"), -1, -1})
                           ? 0
                           : 9;
            if (args[3] == u"takeover") {
                module.AlleEintraegeMerken(QStringLiteral("Adresse 4711"));
                k.link.linkId = 4712;
                module.setKontext(k);
                return module.GemerkteUebernehmen() >= 0 ? 0 : 9;
            }
            if (args[3] == u"positions")
                return module.CopyPositionLinks(101, 900, 11) ? 0 : 9;
            if (args[3] == u"delete") {
                module.TDateiAblage().first();
                return module.DeleteEntry({}) ? 0 : 9;
            }
            if (archive) {
                vx::calendar::AblageVerfuegbarkeit flags = module.verfuegbarkeit();
                flags.ArchivOK = true;
                module.setVerfuegbarkeit(flags);
                module.TDateiAblage().first();
                return module.ArchiveEntry(QStringLiteral("Adresse 4711")) ? 0 : 9;
            }
            return module.ArchiveFile(args[4], {}, {}, 0, false, args[3] == u"copy") ? 0 : 9;
        });
}

/*
 * Keeps the open project's section records in a vector indexed 0..TSAnzahl, where record 0 belongs
 * to no section, and resets records through one helper that fills every field with the texts of an
 * empty section. ResizeSections grows or shrinks the array and clears only the records it adds.
 * StartNewProject and CloseProject empty the array first, so every record comes fresh. Inserting
 * or deleting a section takes three steps: BackupSectionArray copies the inputs, the caller
 * re-allocates and clears, and RestoreSectionArrayShifted writes the copy back shifted by one and
 * frees it.
 */
#include "app/Projekt.h"
#include "platform/Numbers.h"
#include <algorithm>

int NodeToSectionIndex(const TTreeNodeRef& node)
{
    // Children use their parent's index, so IsChild does not change the result: top-level index 2,
    // the third node, gives section 3 for the node and both its children.
    return node.TopLevelIndex < 0 ? 0 : node.TopLevelIndex + 1;
}

int NodeToSectionIndex(int topLevelIndex, bool isChild)
{
    return NodeToSectionIndex(TTreeNodeRef{topLevelIndex, isChild});
}

int CountSectionNodes(const std::vector<int>& childCounts)
{
    // Counts {2, 0, 0, 2, 0, 0} for two sections with two children each give 2.
    return int(std::count_if(childCounts.begin(), childCounts.end(), [](int n) { return n > 0; }));
}

TProjekt::TProjekt()
{
    ResizeSections(0);
}

TTeilstrecke& TProjekt::Section(int k)
{
    // A negative k is mapped to size(), one past the last record, so at() throws instead of
    // converting -1 to a huge unsigned index.
    return Teilstrecken.at(std::size_t(k < 0 ? Teilstrecken.size() : std::size_t(k)));
}

const TTeilstrecke& TProjekt::Section(int k) const
{
    return Teilstrecken.at(std::size_t(k < 0 ? Teilstrecken.size() : std::size_t(k)));
}

void TProjekt::clearRecord(TTeilstrecke& r, const char* kanalform)
{
    // Literal texts are shared without being copied, so clearing a record
    // allocates nothing.
    const QString null = QStringLiteral("0");
    const QString eins = QStringLiteral("1");
    r.Nummer = QString();
    r.Bezeichnung = QString();
    r.Materialart = eins;
    // "1" and "0" reuse the shared literals; any other shape code is copied from its Latin-1 text.
    r.Kanalform = qstrcmp(kanalform, "1") == 0 ? eins : qstrcmp(kanalform, "0") == 0 ? null : QString::fromLatin1(kanalform);
    for (ShortStr<10>* f : {&r.DNRohr, &r.KanalHoehe, &r.Laenge, &r.Volumenstrom, &r.Geschw, &r.HydrDurchm,
                            &r.Flaeche, &r.DpRohr, &r.DpFormstueck, &r.DpGesamt})
        *f = null;
    // Slots are counted from 1, so element 0 of each array is left as it is.
    for (int i = 1; i <= EinbautenAnzahl; ++i) {
        TEinbauEintrag& e = r.EinbautenArr[size_t(i)];
        e.Code = QString();
        e.Zeta = null;
        e.Anzahl = null;
    }
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) {
        TFremdEinbauEintrag& f = r.FremdEinbautenArr[size_t(j)];
        f.Beschreibung = QString();
        f.Dp = null;
        f.Anzahl = null;
    }
}

void TProjekt::ResizeSections(int n)
{
    if (n < 0) n = 0;
    const std::size_t old = Teilstrecken.size();
    // One record more than sections because record 0 is no section: n = 3 gives 4 records. Growing
    // clears from the old size on; shrinking simply drops the tail.
    Teilstrecken.resize(std::size_t(n) + 1);
    for (std::size_t i = old; i < Teilstrecken.size(); ++i) clearRecord(Teilstrecken[i], "1");
    TSAnzahl = n;
}

int TProjekt::CountSections(const std::vector<int>& childCounts)
{
    TSAnzahl = CountSectionNodes(childCounts);
    return TSAnzahl;
}

void TProjekt::ClearSectionRecord(int k)
{
    clearRecord(Section(k), "1");
}

void TProjekt::ClearNewProjectRecord(int k)
{
    clearRecord(Section(k), "0");
}

void TProjekt::StartNewProject(int n)
{
    // With the array emptied, ResizeSections clears every record, and the loop then gives records
    // 1..n Kanalform "0"; record 0 keeps "1".
    Teilstrecken.clear();
    TeilstreckenKopie.clear();
    ResizeSections(n);
    for (int k = 1; k <= TSAnzahl; ++k) ClearNewProjectRecord(k);
    Projektdaten = TProjektdaten();
    VpLeitungGes = DpLeitungGes = Wellenleistung = 0;
    StueckSumme = 0;
    ProjektGespeichert = false;
    ProjektGeladen = false;
    ProjektNeu = true;
    AlleBerechnet = false;
    TSLeer = false;
    Projektdateiname.clear();
}

void TProjekt::CloseProject()
{
    Teilstrecken.clear();
    TeilstreckenKopie.clear();
    ResizeSections(0);
    Projektdaten = TProjektdaten();
    VpLeitungGes = DpLeitungGes = Wellenleistung = 0;
    StueckSumme = 0;
    ProjektGespeichert = false;
    ProjektGeladen = false;
    ProjektNeu = false;
    AlleBerechnet = false;
    TSLeer = false;
    Projektdateiname.clear();
}

namespace {

// The fields a backup carries; `withName` also carries Bezeichnung.
void copyInputs(TTeilstrecke& dst, const TTeilstrecke& src, bool withName)
{
    if (withName) dst.Bezeichnung = src.Bezeichnung;
    dst.Nummer = src.Nummer;
    dst.Materialart = src.Materialart;
    dst.Kanalform = src.Kanalform;
    dst.DNRohr = src.DNRohr;
    dst.KanalHoehe = src.KanalHoehe;
    dst.Laenge = src.Laenge;
    dst.Volumenstrom = src.Volumenstrom;
    dst.Geschw = src.Geschw;
    dst.EinbautenArr = src.EinbautenArr;
    dst.FremdEinbautenArr = src.FremdEinbautenArr;
}

}  // namespace

void TProjekt::BackupSectionArray()
{
    // Fields that copyInputs does not carry, such as the calculated results, stay default in the
    // copy.
    TeilstreckenKopie.assign(std::size_t(TSAnzahl) + 1, TTeilstrecke());
    for (int k = 1; k <= TSAnzahl && k < int(Teilstrecken.size()); ++k)
        copyInputs(TeilstreckenKopie[std::size_t(k)], Teilstrecken[std::size_t(k)], true);
}

void TProjekt::RestoreSectionArrayShifted(int position, TRestoreMode mode)
{
    // Delete example: a backup of 4, position 2 and a new count of 3 fill targets 1, 2, 3 from
    // backup records 1, 3, 4.
    const int copyCount = int(TeilstreckenKopie.size()) - 1;  // sections in the backup
    const int targets = std::min(TSAnzahl, int(Teilstrecken.size()) - 1);
    if (mode == TRestoreMode::Delete) {
        int t = 1;
        for (int i = 1; i <= copyCount && t <= targets; ++i) {
            if (i == position) continue;
            copyInputs(Teilstrecken[std::size_t(t)], TeilstreckenKopie[std::size_t(i)], true);
            ++t;
        }
    } else {
        // Insert example: a backup of 3, position 2 and a new count of 4 fill target 1 from backup
        // 1, skip target 2, and fill targets 3 and 4 from backup 2 and 3.
        int s = 1;
        bool used = false;
        for (int t = 1; t <= targets; ++t) {
            if (!used && s == position) {
                used = true;  // the new, empty section takes this place
                continue;
            }
            if (s > copyCount) break;
            copyInputs(Teilstrecken[std::size_t(t)], TeilstreckenKopie[std::size_t(s)], false);
            ++s;
        }
    }
    TeilstreckenKopie.clear();
    // The backup's memory is released, not just its contents.
    TeilstreckenKopie.shrink_to_fit();
}

int TProjekt::SumFittingCounts(int k)
{
    const TTeilstrecke& r = Section(k);
    int sum = 0;
    // PieceCount may throw; StueckSumme is assigned only after both loops, so it then keeps its
    // old value.
    for (int i = 1; i <= EinbautenAnzahl; ++i) sum += PieceCount(r.Einbauten(i).Anzahl);
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) sum += PieceCount(r.FremdEinbauten(j).Anzahl);
    StueckSumme = sum;
    return sum;
}

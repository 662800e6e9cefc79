/*
 * Builds the table of the 99 fitting slots and checks and converts count and pressure-loss texts.
 * Each entry of kFamilies fills consecutive slots, one grid column and one numbered value-file key
 * per slot, covering slots 1..87. Twelve built-in component slots, 88..99, follow; they read their
 * counts from fields instead. The table is built on first use and kept until exit, so the key
 * pointers it holds stay valid.
 */
#include "app/Teilstrecke.h"
#include "platform/Exceptions.h"
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace {

struct Family {
    int firstSlot, count, code;
    const char* grid;
    int row, firstCol;
    const char* section;
    const char* keyPrefix;
    int firstKey;
};

// Slots in order; a family fills `count` slots from `firstSlot`, one grid
// column each, keys numbered from `firstKey`.
constexpr Family kFamilies[] = {
    {1, 6, 13, "ZetaBogenGlattGrid", 1, 1, "Zeta-Bogen", "ZBog", 1},
    {7, 6, 14, "ZetaBogenSegmentGrid", 1, 1, "Zeta-Bogen", "ZSeg3_", 1},
    {13, 6, 15, "ZetaBogenSegmentGrid", 2, 1, "Zeta-Bogen", "ZSeg5_", 1},
    {19, 6, 16, "ZetaBogenFlachGrid", 2, 1, "Zeta-Flach-horizontal", "ZFlachH", 1},
    {25, 6, 17, "ZetaBogenFlachVertGrid", 2, 1, "Zeta-Flach-vertikal", "ZFlachV", 1},
    {31, 7, 18, "ZetaAbzweigGrid", 1, 1, "Zeta-Abzweig", "ZAbzw90", 1},
    {38, 7, 19, "ZetaAbzweigGrid", 2, 1, "Zeta-Abzweig", "ZAbzw60", 1},
    {45, 7, 20, "ZetaAbzweigGrid", 3, 1, "Zeta-Abzweig", "ZAbzw45", 1},
    {52, 6, 21, "ZetaRedScharfWeitGrid", 1, 1, "Zeta-Red-scharfk", "ZRedErwS", 1},
    {58, 6, 22, "ZetaRedScharfEngGrid", 1, 1, "Zeta-Red-scharfk", "ZRedEngS", 1},
    {64, 6, 23, "ZetaRedKonWeitGrid", 1, 1, "Zeta-Red-Konisch", "ZRedErwK", 1},
    {70, 6, 23, "ZetaRedKonWeitGrid", 2, 1, "Zeta-Red-Konisch", "ZRedErwK", 7},
    {76, 6, 23, "ZetaRedKonWeitGrid", 3, 1, "Zeta-Red-Konisch", "ZRedErwK", 13},
    {82, 6, 24, "ZetaRedKonEngGrid", 1, 1, "Zeta-Red-Konisch", "ZRedEngK", 1},
};

const char* const kEinbautenFields[12] = {
    "EinbautenEdit1", "EinbautenEdit2", "EinbautenEdit3", "EinbautenEdit4",
    "EinbautenEdit5", "EinbautenEdit6", "EinbautenEdit7", "EinbautenEdit8",
    "EinbautenEdit9", "EinbautenEdit10", "EinbautenEdit11", "EinbautenEdit12"};

// The table entries point into `keys`, so the two arrays must stay together and `keys` must not
// change after construction.
struct KeyStore {
    // Keys are built once and kept for the life of the program, so the
    // table can hand out plain character pointers.
    std::array<QByteArray, EinbautenAnzahl> keys;
    std::array<TSlotInfo, EinbautenAnzahl> table{};

    KeyStore()
    {
        for (const Family& f : kFamilies) {
            for (int i = 0; i < f.count; ++i) {
                const int slot = f.firstSlot + i;
                // Slot 70 of the family starting at key 7 gets "ZRedErwK7" and slot 75 gets
                // "ZRedErwK12". This continues the numbering of slots 64..69.
                keys[slot - 1] = QByteArray(f.keyPrefix) + QByteArray::number(f.firstKey + i);
                table[slot - 1] = TSlotInfo{slot, f.code, f.grid, f.row, f.firstCol + i, nullptr,
                                            f.section, keys[slot - 1].constData()};
            }
        }
        for (int k = 1; k <= 12; ++k) {
            // For k = 1 this is slot 88 with code 25; for k = 12 it is slot 99 with code 36. These
            // slots have no grid, and row and column stay 0.
            const int slot = 87 + k;
            keys[slot - 1] = "zEinbauten" + QByteArray::number(k);
            table[slot - 1] = TSlotInfo{slot, 24 + k, nullptr, 0, 0, kEinbautenFields[k - 1],
                                        "Zeta-Einbauten", keys[slot - 1].constData()};
        }
    }
};

const KeyStore& store()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const KeyStore s;
    return s;
}

}  // namespace

const std::array<TSlotInfo, EinbautenAnzahl>& SlotTable() { return store().table; }

const TSlotInfo& SlotInfo(int slot)
{
    // Slot numbers are 1-based; 0 or 100 throw std::out_of_range, not EConvertError.
    if (slot < 1 || slot > EinbautenAnzahl) throw std::out_of_range("fitting slot out of range");
    return store().table[slot - 1];
}

int ShapeOf(const QString& kanalform)
{
    // Only these exact texts match, so " 1" or "01" give 0.
    if (kanalform == QLatin1String("1")) return KanalformRund;
    if (kanalform == QLatin1String("2")) return KanalformRechteck;
    if (kanalform == QLatin1String("3")) return KanalformOval;
    return 0;
}

QString CheckCountText(const QString& text)
{
    static const QRegularExpression count(QStringLiteral("^[0-9]{1,3}$"));
    // The pattern allows one to three digits, so "007" passes but "1000" is refused.
    if (text.isEmpty() || count.match(text).hasMatch()) return QString();
    return QStringLiteral("Die Stückzahl „%1“ ist keine ganze Zahl von 0 bis 999.").arg(text);
}

QString CheckDpText(const QString& text)
{
    static const QRegularExpression dp(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
    if (text.isEmpty()) return QString();
    // Length is tested before the pattern, so an over-long text gets the length message even if it
    // is also malformed.
    if (text.size() > 10)
        return QStringLiteral("Der Druckverlust „%1“ ist zu lang (höchstens 10 Zeichen).").arg(text);
    // "12,5" passes; "12.5", "12," and ",5" are refused.
    if (!dp.match(text).hasMatch())
        return QStringLiteral("Der Druckverlust „%1“ ist keine Dezimalzahl (zum Beispiel 12,5).").arg(text);
    return QString();
}

int PieceCount(const QString& anzahl)
{
    // Nearly every count is one digit.
    if (anzahl.size() == 1 && anzahl.at(0).isDigit() && anzahl.at(0).unicode() < 128)
        return anzahl.at(0).unicode() - '0';
    const QString problem = CheckCountText(anzahl);
    if (!problem.isEmpty()) throw EConvertError(problem);
    // After the check, at most three ASCII digits remain, so toInt cannot overflow; "42" gives 42.
    return anzahl.isEmpty() ? 0 : anzahl.toInt();
}

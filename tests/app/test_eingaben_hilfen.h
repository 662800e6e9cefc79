#pragma once
// The data tab's inputs as the tests fill them in: a round pipe or a duct
// of one section, stored into a project of its own.
#include "app/Eingaben.h"

namespace eingaben_test {

inline TSectionInputs roundPipe(const QString& V, const QString& L, const QString& D, const QString& w)
{
    TSectionInputs in;
    in.VpVorgabe = V;
    in.TSLaenge = L;
    in.DNRohr = D;
    in.Geschw = w;
    in.SectionCaption = QStringLiteral("Teilstrecke 1");
    return in;
}

inline TSectionInputs duct(const QString& V, const QString& L, const QString& D, const QString& H, const QString& w)
{
    TSectionInputs in = roundPipe(V, L, D, w);
    in.RohrartChecked = false;
    in.KanalartChecked = true;
    in.OvalEnabled = true;
    in.KanalHoehe = H;
    return in;
}

// `projekt` made a project of one section, and `in` stored as that section.
inline bool StoreRound(TProjekt& projekt, const TSectionInputs& in, const IValueSource& werte)
{
    projekt.ResizeSections(1);
    return StoreSectionFromInputs(projekt, 1, in, werte);
}

} // namespace eingaben_test

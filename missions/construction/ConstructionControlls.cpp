#include "missions/construction/ConstructionControlls.h"

void TractorControlls::Signal() {}

void TractorControlls::Siren() {}

void TractorControlls::Tuning() {}

void MiniBusControls::Signal() {}

void MiniBusControls::Siren() {}

void MiniBusControls::Dance() {}

void MiniBusControls::Tuning() {}

#pragma once
// Product quirks: the few places where one product of the family looks or behaves unlike the
// others, as one table keyed by the exact, case-sensitive product name ("Config/CurrentProductName").
// A product that no row names has every quirk off. A new model adds a row here, not a branch in the
// window or page code; a new quirk adds a column.

#include <QString>

struct ProductQuirks {
    // The window's up and down buttons take the model-list picture set (btn_up4/btn_up3,
    // btn_down4/btn_down3) instead of the standard one.
    bool modelListButtonPictures = false;
    // The front and side view buttons sit at fixed window pixels (530, 321) and (631, 321), each
    // 96 x 20, whatever the scale; the other models give them no area.
    bool fixedViewButtons = false;
    // The lighting page shows and edits profile 0 whatever onboard slot is current.
    bool lightingOnProfile0 = false;
    // With sensor 3327 the DPI stage rows stop at step 92 (12400 DPI) instead of 106 (16400).
    bool shortSensor3327Range = false;
    // The window builds its up and down buttons with the model-list picture set (a later model
    // switch follows modelListButtonPictures). The product named like the first model of the
    // device model table starts with them too; that rule lives beside the model table.
    bool startsWithModelListPictures = false;
};

// The quirks of a product; all off for a name the table does not hold (the empty name included).
ProductQuirks productQuirks(const QString& productName);

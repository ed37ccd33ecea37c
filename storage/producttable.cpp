/*
 * Maps a product name to its ProductQuirks by scanning a fixed table in order. It returns the
 * first row whose name matches exactly and case-sensitively. An unmatched name gets a default
 * ProductQuirks with every flag false.
 */
#include "storage/producttable.h"

namespace {

struct ProductRow {
    const char* name;
    ProductQuirks quirks;
};

// Columns: model-list pictures, fixed view buttons, lighting on profile 0, short 3327 range,
// starts with the model-list pictures.
constexpr ProductQuirks kListPictures{true, false, false, false};
constexpr ProductQuirks kListPicturesShort3327{true, false, false, true};
constexpr ProductQuirks kShort3327{false, false, false, true};

// Rows with four values leave startsWithModelListPictures false; only the first row sets it,
// together with fixedViewButtons. KOLDER and KOLDER FPS are separate rows because matching is
// exact.
const ProductRow kProducts[] = {
    {"Wireless Mouse", {false, true, false, false, true}},
    {"6190", {false, false, true, false}},
    {"VELDRAKE2", kListPictures},
    {"ORIMBA", kListPictures},
    {"SELKAN", kListPicturesShort3327},
    {"KOLDER FPS", kListPictures},
    {"KOLDER", kListPictures},
    {"MARROWIN", kListPictures},
    {"MARROWIN3", kListPicturesShort3327},
    {"BRISCAL", kListPicturesShort3327},
    {"6147", kListPictures},
    {"Q384-RGB", kListPicturesShort3327},
    {"6147-P8181", kListPictures},
    {"FENWOLD", kListPictures},
    {"Q207", kListPictures},
    {"Q208", kListPictures},
    {"Q212-RGB", kListPictures},
    {"ZARETH", kListPictures},
    {"Q213-PRO", kListPictures},
    {"Q213-RGB", kListPictures},
    {"Q213-RGB2", kListPictures},
    {"TULVEN2", kListPicturesShort3327},
    {"QUORIN2", kListPicturesShort3327},
    {"DRAVOSK", kListPicturesShort3327},
    {"Q356-RGB", kShort3327},
    {"6193", kShort3327},
};

}  // namespace

ProductQuirks productQuirks(const QString& productName)
{
    for (const ProductRow& row : kProducts) {
        if (productName == QLatin1String(row.name))
            return row.quirks;
    }
    return {};
}

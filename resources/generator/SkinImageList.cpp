/*
 * Builds the skin's image table in ascending id order, giving each image its pixel size and
 * whether it keeps an alpha channel. The credit helper makes the credit-picture entries, each 240
 * by 240 pixels, with alpha unless told otherwise.
 */
#include "SkinImageList.h"

namespace
{
// Being constexpr, it keeps every table entry a constant initialiser. Only 90063 passes false, so
// it is the one credit entry without alpha.
constexpr SkinImageEntry credit(std::uint32_t id, bool hasAlpha = true)
{
    return {id, 240, 240, hasAlpha};
}
} // namespace

// The bound is SkinImageCount, so one entry too many fails to compile, while one too few leaves a
// zeroed entry at the end.
const SkinImageEntry SkinImageList[SkinImageCount] = {
    {11600, 1556, 920, true},
    {12129, 90, 192, true},
    {12140, 64, 192, true},
    {12175, 714, 714, true},
    {19006, 32, 312, true},
    {19900, 74, 110, true},
    {19902, 80, 240, true},
    {19904, 80, 240, true},
    {19908, 80, 160, true},
    {19910, 1556, 462, true},
    {19916, 72, 40, true},
    {19917, 72, 40, true},
    {19920, 190, 140, true},
    {19925, 230, 170, true},
    {19928, 78, 76, true},
    {19930, 480, 480, true},
    credit(90001),
    credit(90002),
    credit(90003),
    credit(90004),
    credit(90005),
    credit(90006),
    credit(90007),
    credit(90008),
    credit(90009),
    credit(90010),
    credit(90011),
    credit(90012),
    credit(90013),
    credit(90014),
    credit(90015),
    credit(90016),
    credit(90017),
    credit(90018),
    credit(90019),
    credit(90020),
    credit(90021),
    credit(90022),
    credit(90023),
    credit(90024),
    credit(90025),
    credit(90026),
    credit(90027),
    credit(90028),
    credit(90029),
    credit(90030),
    credit(90031),
    credit(90032),
    credit(90033),
    credit(90063, false),
    credit(90064),
    credit(91001),
};

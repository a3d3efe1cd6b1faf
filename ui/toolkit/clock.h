#pragma once

#include <QString>

namespace toolkit {

// Today's local date, without the time of day, as the user's regional
// settings write a short date.
QString todayShortDate();

} // namespace toolkit

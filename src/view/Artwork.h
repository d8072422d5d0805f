#pragma once

namespace brevant {

// Makes the artwork built into the program readable through Qt's resource paths: the banner
// as ":/images/banner.ppm" and each size of the icon as ":/icons/SIZE.bgra". Done the first time
// a picture is asked for, not at start, so that a program that shows none never reads them.
void loadArtwork();

} // namespace brevant

#pragma once

// Qt's command-line parser tells a bad option in English; from here on, in
// Serbian. Needs the application object, which owns what it installs.
void useSerbianParserTexts();

/*
 * Awake ties each licence row to its index, and a click passes that index to OpenLicence, which
 * fills the window with the title and the file's text. The file is read at every click, and a read
 * that fails yields a message to show instead of an exception.
 */
#include "game/ui/about_screen.h"

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "game/links/required_part.h"

namespace game {

namespace {

std::string ReadLicence(const std::filesystem::path& file) {
    try {
        return AboutScreen::Readable(engine::ReadRegularFile(file, AboutScreen::kMaxLicenceBytes));
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(std::string("A licence cannot be shown: ") + error.what());
        return std::string("This licence cannot be shown here: ") + error.what();
    }
}

}  // namespace

void AboutScreen::Awake() {
    if (LicenceButtons.size() != Licences.size()) {
        throw MissingPartError("AboutScreen has " + std::to_string(LicenceButtons.size()) +
                               " rows for " + std::to_string(Licences.size()) + " licences");
    }
    // The handler holds a Ref and tests it at each click, so a button that outlives the screen
    // does nothing.
    const engine::Ref<AboutScreen> self(this);
    for (std::size_t index = 0; index < LicenceButtons.size(); ++index) {
        Required(LicenceButtons[index], "AboutScreen.LicenceButtons")
            .Click.Subscribe([self, index] {
                if (self) {
                    self->OpenLicence(index);
                }
            });
    }
}

void AboutScreen::OpenLicence(std::size_t index) {
    const AboutInfo::Licence& licence = Licences.at(index);
    Required(LicenceTitleLabel, "AboutScreen.LicenceTitleLabel").SetText(licence.Name);
    Required(LicenceWindowToggle, "AboutScreen.LicenceWindowToggle").TurnOn();
    Required(LicenceText, "AboutScreen.LicenceText").SetText(ReadLicence(licence.File));
}

// Line breaks are copied only where the text has them, so the line count is kept: "a\r\n .\n\tb"
// becomes "a", an empty line and "b" after four spaces.
std::string AboutScreen::Readable(std::string_view text) {
    std::string readable;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Compared after the carriage return is cut, so the marker is also found in files with
        // Windows line ends.
        if (line != " .") {
            for (const char c : line) {
                readable += c == '\t' ? std::string(4, ' ') : std::string(1, c);
            }
        }
        if (end < text.size()) {
            readable += '\n';
        }
        start = end + 1;
    }
    return readable;
}

}  // namespace game

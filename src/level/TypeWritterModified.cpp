/*
 * Picks the stored level's three objective lines, copies them into that level's objectives and
 * types them onto three labels. awake must run first, as it sets the level that start and
 * AutoTypeMethod index by. AutoTypeMethod then fills the MyText strings and starts AutoTaype, a
 * task that spreads the typing over time and finally shows the OK button and sets TypingCompleted.
 */
#include "level/TypeWritterModified.h"

#include <algorithm>
#include <array>
#include <limits>

#include "level/PerLevel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr float kCharacterWait = 0.004f;
constexpr float kLinePause = 0.4f;
constexpr float kClickVolume = 0.5f;

}  // namespace

// Turns the stored 1-based level into a 0-based one: a stored 3 becomes 2. The subtraction is done
// in long long so that it cannot overflow an int.
void TypeWritterModified::awake() {
    // A damaged store may hold any int; the lowest one has no index below it.
    LevelNumber = static_cast<int>(std::max(Prefs::getInt(PrefKeys::LevelNumber) - 1LL,
                                            static_cast<long long>(std::numeric_limits<int>::min())));
}

void TypeWritterModified::start() {
    // Adding 1 in long long gives back the 1-based level perLevelEntry expects. A level without an
    // entry skips the copying, yet its lines are still typed.
    if (LevelDetails* level =
            perLevelEntry(levelsInfo, LevelNumber + 1LL, "TypeWritterModified.levelsInfo")) {
        const std::array lines{&LevelObjectiveTxts_01, &LevelObjectiveTxts_02, &LevelObjectiveTxts_03};
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Too few objectives ends the copying with one error line; those already reached keep
            // their new text.
            if (k >= level->objectiveTasks.size()) {
                Log::error("TypeWritterModified.levelsInfo has {} objectives for level {}, not 3",
                           level->objectiveTasks.size(), LevelNumber + 1LL);
                break;
            }
            // A short line array is reported once, by AutoTypeMethod just below.
            const std::size_t at = static_cast<std::size_t>(LevelNumber);
            // The cast cannot wrap: a non-null entry above means the level was at least 1, so
            // LevelNumber is 0 or more.
            if (at < lines[k]->size()) {
                level->objectiveTasks[k].taskText = (*lines[k])[at];
            }
        }
    }
    AutoTypeMethod();
}

// Loads the level's lines and starts the typing. The three arrays are looked up separately, so a
// short one logs its own error and leaves its MyText string as it was, while the others still
// load.
void TypeWritterModified::AutoTypeMethod() {
    const long long level = LevelNumber + 1LL;
    if (const auto* line =
            perLevelEntry(LevelObjectiveTxts_01, level, "TypeWritterModified.LevelObjectiveTxts_01")) {
        MyText_01 = *line;
    }
    if (const auto* line =
            perLevelEntry(LevelObjectiveTxts_02, level, "TypeWritterModified.LevelObjectiveTxts_02")) {
        MyText_02 = *line;
    }
    if (const auto* line =
            perLevelEntry(LevelObjectiveTxts_03, level, "TypeWritterModified.LevelObjectiveTxts_03")) {
        MyText_03 = *line;
    }
    startTask(AutoTaype());
}

Task TypeWritterModified::AutoTaype() {
    const std::array<Ref<Text>, 3> labels{_TextLabel_01, _TextLabel_02, _TextLabel_03};
    const std::array<const std::string*, 3> lines{&MyText_01, &MyText_02, &MyText_03};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A copy, so that a change to the MyText strings during one of the waits below cannot
        // shift the text under the index.
        const std::string line = *lines[k];
        for (std::size_t at = 0; at < line.size();) {
            // One character at a time, a multi-byte one whole.
            std::size_t length = 1;
            // UTF-8 continuation bytes have 10 as their top two bits, which the mask tests. For a
            // two-byte character such as C3 A9, the second byte matches and length becomes 2, so
            // the label never holds half a character.
            while (at + length < line.size() &&
                   (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80) {
                ++length;
            }
            // Looked up anew for each character, since waits lie between them. Text is added to
            // what the label already holds; nothing here clears it first.
            if (Text* label = labels[k].get()) {
                label->text.append(line, at, length);
            }
            at += length;
            if (AudioSource* source = Typingaudiosource.get()) {
                source->playOneShot(Typingclip, kClickVolume);
            }
            co_await WaitForSeconds{kCharacterWait};
        }
        // Cuts off the click sound at the end of the line, before the pause.
        Typingaudiosource.call(&AudioSource::stop);
        // Pauses after the first and second lines only, so the button follows the third at once.
        if (k + 1 < lines.size()) {
            co_await WaitForSeconds{kLinePause};
        }
    }
    OkButon.call(&GameObject::setActive, true);
    TypingCompleted = true;
}

REGISTER_TYPE(TypeWritterModified) {
    type.field("MyText_01", &TypeWritterModified::MyText_01)
        .field("MyText_02", &TypeWritterModified::MyText_02)
        .field("MyText_03", &TypeWritterModified::MyText_03)
        .field("_TextLabel_01", &TypeWritterModified::_TextLabel_01)
        .field("_TextLabel_02", &TypeWritterModified::_TextLabel_02)
        .field("_TextLabel_03", &TypeWritterModified::_TextLabel_03)
        .field("LevelObjectiveTxts_01", &TypeWritterModified::LevelObjectiveTxts_01)
        .field("LevelObjectiveTxts_02", &TypeWritterModified::LevelObjectiveTxts_02)
        .field("LevelObjectiveTxts_03", &TypeWritterModified::LevelObjectiveTxts_03)
        .field("TypingCompleted", &TypeWritterModified::TypingCompleted)
        .field("OkButon", &TypeWritterModified::OkButon)
        .field("LevelNumber", &TypeWritterModified::LevelNumber)
        .field("Typingaudiosource", &TypeWritterModified::Typingaudiosource)
        .field("Typingclip", &TypeWritterModified::Typingclip)
        .field("_LevelUp_Tex_01", &TypeWritterModified::_LevelUp_Tex_01)
        .field("_LevelUp_Tex_02", &TypeWritterModified::_LevelUp_Tex_02)
        .field("_LevelUp_Tex_03", &TypeWritterModified::_LevelUp_Tex_03)
        .field("levelsInfo", &TypeWritterModified::levelsInfo)
        .operation("AutoTypeMethod", &TypeWritterModified::AutoTypeMethod)
        .operation("CheckObjectiveStatus", &TypeWritterModified::CheckObjectiveStatus)
        .operation("LevelUp_Text", &TypeWritterModified::LevelUp_Text)
        .task("AutoTaype", &TypeWritterModified::AutoTaype);
}

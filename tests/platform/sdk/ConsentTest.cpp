/*
 * Checks the simulated consent flow: an update settles the status by region, a form changes it by
 * the user's answer, and a file keeps it between runs. ConsentInformation and ConsentForm are
 * driven through static calls, so the status, the region and the form are shared state that the
 * cases set up before they act. An Outcome lends its callback to a call, frame() lets the answer
 * arrive, and only then are its counts read. The tests of the file write it, call restart() and
 * then ask for the status, which is when the file is read.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/SdkFixture.h"

namespace platform::testing {
namespace {

// What a consent callback was called with, and how often.
struct Outcome {
    // Counting the calls tells an answer that never came (0) from one that came twice (2), which
    // the error alone could not show.
    int calls = 0;
    std::optional<FormError> error;

    // The lambda keeps a pointer to this Outcome, so the object must stay alive and in place until
    // the answer has come. Tests therefore declare the Outcome first and run a frame before it
    // leaves scope.
    ConsentCallback callback() {
        return [this](std::optional<FormError> given) {
            ++calls;
            error = std::move(given);
        };
    }
};

class ConsentTest : public SdkFixture {
  protected:
    // Updates and waits for the answer.
    Outcome updated() {
        // One frame is enough, since an update answers on the next frame. Returning before that
        // frame would leave the pending callback pointing at an object that is gone.
        Outcome outcome;
        ConsentInformation::update({}, outcome.callback());
        frame();
        return outcome;
    }

    void writeConsentFile(const std::string& text) { std::ofstream(consentFile()) << text; }

    // A new run of the game: the status is read again from its file, the controls are back to their defaults.
    void restart() {
        // The order matters: resetSimulation() also drops the directory, so setDirectory() has to
        // follow it, or the status would not be looked for in the test's own file.
        ConsentInformation::resetSimulation();
        ConsentInformation::setDirectory(dataDirectory());
    }
};

TEST_F(ConsentTest, StartsUnknownAndAnUpdateAnswersOnTheNextFrame) {
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::canRequestAds());

    // The under-age tag is given only to see that the parameters are recorded at once, while the
    // status waits for the answer.
    Outcome outcome;
    ConsentInformation::update({.tagForUnderAgeOfConsent = true}, outcome.callback());
    EXPECT_EQ(outcome.calls, 0) << "the answer came inside the call";
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(ConsentInformation::lastParameters().tagForUnderAgeOfConsent);

    frame();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired) << "not required unless told";
    EXPECT_TRUE(ConsentInformation::canRequestAds());
    // Five more frames would show a callback that is kept and called again.
    frames(5);
    EXPECT_EQ(outcome.calls, 1);
}

// The region decides, with one exception: a stored Obtained survives a region that is Required. A
// stored Obtained in a region that is NotRequired becomes NotRequired, so the stored value does
// not simply win. Ads may be requested with NotRequired and Obtained, but not with Required.
TEST_F(ConsentTest, AnUpdateSettlesOnTheRegionsStatus) {
    struct Case {
        ConsentStatus region;
        ConsentStatus stored;  // from an earlier run
        ConsentStatus settled;
        bool canRequestAds;
    };
    for (const Case& c :
         {Case{ConsentStatus::Required, ConsentStatus::Unknown, ConsentStatus::Required, false},
          Case{ConsentStatus::NotRequired, ConsentStatus::Unknown, ConsentStatus::NotRequired, true},
          Case{ConsentStatus::Obtained, ConsentStatus::Unknown, ConsentStatus::Obtained, true},
          // Consent given before stays given where the region asks for it.
          Case{ConsentStatus::Required, ConsentStatus::Obtained, ConsentStatus::Obtained, true},
          Case{ConsentStatus::NotRequired, ConsentStatus::Obtained, ConsentStatus::NotRequired, true}}) {
        // Each case overwrites what the one before it left behind. Without this the Obtained
        // settled by the third case would be the stored status of the next.
        ConsentInformation::setConsentStatus(c.stored);
        ConsentInformation::setRegionStatus(c.region);
        const Outcome outcome = updated();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(ConsentInformation::consentStatus(), c.settled)
            << "region " << static_cast<int>(c.region) << ", stored " << static_cast<int>(c.stored);
        EXPECT_EQ(ConsentInformation::canRequestAds(), c.canRequestAds);
    }
}

// An update that fails must not cost the user a consent already given: the status stays Obtained
// and the callback carries the reason.
TEST_F(ConsentTest, AFailedUpdateReportsItsMessageAndKeepsTheStatus) {
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    ConsentInformation::setUpdateError(true);
    const Outcome outcome = updated();
    // These two are assertions that stop the test, because the lines below read through the
    // optional error.
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.error->message.empty());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);

    // The switch holds until it is turned off, and the next update then succeeds.
    ConsentInformation::setUpdateError(false);
    EXPECT_FALSE(updated().error);
}

// Accept leads to Obtained. Decline and Error both leave Required, and only the error tells them
// apart. The form closes as soon as it is answered, but the callback and its result wait for the
// next frame.
TEST_F(ConsentTest, TheFormStaysUpUntilAnsweredAndTheAnswerSettlesTheStatus) {
    struct Case {
        ConsentForm::Answer answer;
        ConsentStatus settled;
        bool error;
    };
    for (const Case& c : {Case{ConsentForm::Answer::Accept, ConsentStatus::Obtained, false},
                          Case{ConsentForm::Answer::Decline, ConsentStatus::Required, false},
                          Case{ConsentForm::Answer::Error, ConsentStatus::Required, true}}) {
        // Back to Unknown before each update, because the Accept case ends with Obtained. With
        // that still stored, a Required region would settle on Obtained and the next case would
        // have no form to answer.
        ConsentInformation::setConsentStatus(ConsentStatus::Unknown);
        ConsentInformation::setRegionStatus(ConsentStatus::Required);
        ASSERT_FALSE(updated().error);
        ASSERT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);

        Outcome outcome;
        ConsentForm::loadAndShowConsentFormIfRequired(outcome.callback());
        EXPECT_TRUE(ConsentForm::showing());
        // No answer may be made up by the passing of time, so the form is left alone for far
        // longer than any callback needs.
        wait(30);
        EXPECT_TRUE(ConsentForm::showing()) << "the form went away unanswered";
        EXPECT_EQ(outcome.calls, 0);

        // answer() returns whether a form was there to take the answer. It is true here and false
        // for the same call at the end of the case, when the form is gone.
        ASSERT_TRUE(ConsentForm::answer(c.answer));
        EXPECT_FALSE(ConsentForm::showing());
        EXPECT_EQ(outcome.calls, 0) << "the answer came inside the user's action";
        frame();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.error.has_value(), c.error);
        EXPECT_EQ(ConsentInformation::consentStatus(), c.settled);
        EXPECT_FALSE(ConsentForm::answer(c.answer)) << "no form is up to answer";
    }
}

// Only Required brings up this form. With the other three statuses the call still answers once, on
// the next frame and without an error, so a caller can carry on in its callback whether or not a
// form was shown.
TEST_F(ConsentTest, NoFormWhereConsentIsNotRequired) {
    for (ConsentStatus status :
         {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Obtained}) {
        ConsentInformation::setConsentStatus(status);
        Outcome outcome;
        ConsentForm::loadAndShowConsentFormIfRequired(outcome.callback());
        EXPECT_FALSE(ConsentForm::showing());
        EXPECT_EQ(outcome.calls, 0);
        frame();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(ConsentInformation::consentStatus(), status);
    }
}

// One form can be up at a time. The second request gets an error of its own on the next frame, and
// the answer given later belongs to the first request, whose callback has not been used up by the
// refusal.
TEST_F(ConsentTest, ASecondFormWhileOneIsUpFailsAndTheFirstStaysUp) {
    ConsentInformation::setConsentStatus(ConsentStatus::Required);
    Outcome first;
    Outcome second;
    ConsentForm::loadAndShowConsentFormIfRequired(first.callback());
    ConsentForm::loadAndShowConsentFormIfRequired(second.callback());
    frame();
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.error);
    EXPECT_TRUE(ConsentForm::showing());
    // Had the second request replaced the first, this answer would not reach the first callback
    // and its count would stay 0.
    ConsentForm::answer(ConsentForm::Answer::Accept);
    frame();
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.error);
}

// Unlike the form shown if required, this one also opens when consent is already Obtained, so that
// the user can change the choice. Where it does not apply, with Unknown or NotRequired, the
// callback gets an error instead of a quiet success.
TEST_F(ConsentTest, ThePrivacyOptionsFormShowsWhereConsentApplies) {
    struct Case {
        ConsentStatus status;
        bool shows;
    };
    for (const Case& c : {Case{ConsentStatus::Unknown, false}, Case{ConsentStatus::NotRequired, false},
                          Case{ConsentStatus::Required, true}, Case{ConsentStatus::Obtained, true}}) {
        ConsentInformation::setConsentStatus(c.status);
        Outcome outcome;
        ConsentForm::showPrivacyOptionsForm(outcome.callback());
        EXPECT_EQ(ConsentForm::showing(), c.shows) << static_cast<int>(c.status);
        if (c.shows) {
            // Withdrawing consent: ads may no longer be requested.
            ConsentForm::answer(ConsentForm::Answer::Decline);
        }
        // This one frame serves both kinds of case: it delivers the declined answer or the error
        // for a form that was not shown.
        frame();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.error.has_value(), !c.shows);
        // A decline turns Obtained back into Required, and a form that never opened leaves the
        // status as it was.
        EXPECT_EQ(ConsentInformation::consentStatus(), c.shows ? ConsentStatus::Required : c.status);
    }
}

TEST_F(ConsentTest, TheStatusIsKeptAcrossRuns) {
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    // The update has to come first: it moves the status from Unknown to Required, without which no
    // form would open to be accepted.
    updated();
    // No callback is given, since the status is what counts here; the form must work without one.
    ConsentForm::loadAndShowConsentFormIfRequired(nullptr);
    ConsentForm::answer(ConsentForm::Answer::Accept);
    frame();

    restart();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::canRequestAds());

    ConsentInformation::reset();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    // The second restart drops what is in memory, so an Unknown seen after it can only come from
    // what reset() left on disk. A reset that forgot the file would bring Obtained back.
    restart();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown) << "the reset was not stored";
}

// With no directory set, the file goes into the directory of the current preference store. The
// status is then read back through the test's own directory, which proves that both ways name the
// same file.
TEST_F(ConsentTest, TheStatusLivesBesideTheRunningGamesPreferences) {
    PreferenceStore store;
    ASSERT_TRUE(store.open(dataDirectory() / "prefs.db"));
    PreferenceStore::setCurrent(&store);
    ConsentInformation::resetSimulation();  // no directory of the test's own: the store's
    EXPECT_EQ(ConsentInformation::storeFile(), consentFile());
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    // The store is a local object, so the pointer to it is cleared before the test ends. It also
    // means that the status read after restart() owes nothing to the store.
    PreferenceStore::setCurrent(nullptr);
    restart();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
}

// With neither a directory nor a current store there is nowhere to write. Setting the status must
// still work in memory and must not leave a file in the old directory.
TEST_F(ConsentTest, WithoutADataDirectoryTheStatusIsKeptForTheRunOnly) {
    ConsentInformation::setDirectory(std::nullopt);
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(std::filesystem::exists(consentFile()));
}

// Two of the numbers would pass for a valid status if cut to 32 bits: 4294967299 is 2^32 + 3 and
// -4294967293 is 3 - 2^32, and both become 3. The range must therefore be checked before the value
// is narrowed. A 3 written as a string, as 3.0 or under another key is refused as well.
TEST_F(ConsentTest, ADamagedFileIsOneLineAndAnUnknownStatusAndEveryOneIsKept) {
    // Statuses outside 0 to 3 among them, those too that would narrow into it.
    const std::vector<std::string> damaged{"{\"status\": 7}",
                                           "not json",
                                           "{\"status\": \"3\"}",
                                           "[3]",
                                           "",
                                           "{\"status\": 4294967299}",
                                           "{\"status\": -4294967293}",
                                           "{\"status\": 18446744073709551615}",
                                           "{\"status\": -1}",
                                           "{\"status\": 3.0}",
                                           "{\"status\": 3.5}",
                                           "{\"state\": 3}"};
    // The first damaged file gets the bare suffix and later ones are numbered from 2: index 0
    // gives ".damaged", index 1 ".damaged-2" and index 11 ".damaged-12".
    const auto asideName = [this](std::size_t index) {
        return consentFile().string() + ".damaged" + (index == 0 ? "" : "-" + std::to_string(index + 1));
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string& text = damaged[i];
        writeConsentFile(text);
        restart();
        // Cleared after the restart, so that the one line expected below comes from the first
        // question about the status. The second question, canRequestAds(), must not report the
        // damage again.
        clearLog();
        EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown) << text;
        EXPECT_FALSE(ConsentInformation::canRequestAds());
        EXPECT_EQ(logLines().size(), 1u) << text << "\n" << logText();
        EXPECT_NE(logText().find("damaged"), std::string::npos) << logText();
        EXPECT_NE(logText().find(asideName(i)), std::string::npos) << logText();

        // Gathering consent again stores a sound file.
        updated();
        // restart() put the region back to its default, so the update settles on NotRequired.
        // Reading that after another restart shows that the file was replaced on disk and not only
        // in memory.
        restart();
        EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired) << text;
    }
    // Checked after all the files have been set aside, because a later one that reused a name
    // would overwrite an earlier one.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::ifstream aside(asideName(i));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged[i])
            << asideName(i) << ": an earlier damaged file was lost";
    }
}

// The counterpart of the damaged files: each sound status is read back as written, and the file is
// not moved aside.
TEST_F(ConsentTest, EveryStatusInRangeIsReadBack) {
    for (const ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::NotRequired,
                                       ConsentStatus::Required, ConsentStatus::Obtained}) {
        writeConsentFile("{\"status\": " + std::to_string(static_cast<int>(status)) + "}");
        restart();
        EXPECT_EQ(ConsentInformation::consentStatus(), status);
        EXPECT_FALSE(std::filesystem::exists(consentFile().string() + ".damaged"));
    }
}

// Something that is no regular file in the file's place: read as it was, a FIFO held the start up for ever.
TEST_F(ConsentTest, OnlyARegularFileIsReadAndAnythingElseIsSetAsideWithOneLine) {
    struct Case {
        const char* name;
        // Puts the odd entry at the given path, which must be free and have an existing parent
        // directory.
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
        {"directory", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is emptied because the case before left a sound consent file and a
        // ".damaged" entry in it. With the latter still there, the name looked for below would
        // belong to the wrong case.
        std::filesystem::remove_all(dataDirectory());
        std::filesystem::create_directories(dataDirectory());
        c.make(consentFile());
        restart();
        clearLog();

        // The status is read on a thread of its own, since opening a FIFO for reading blocks until
        // a writer comes. The launch policy is needed: a deferred task would not start until asked
        // for its result, and the wait below would time nothing.
        auto status = std::async(std::launch::async, [] { return ConsentInformation::consentStatus(); });
        // Leaving the test at once would not help, because the future's destructor waits for the
        // thread too. Opening the FIFO for writing and closing it gives the reader an end of file,
        // and O_NONBLOCK keeps this side from blocking in turn.
        if (status.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the reader go, so that the test fails rather than hangs.
            ::close(::open(consentFile().c_str(), O_WRONLY | O_NONBLOCK));
            status.wait();
            FAIL() << "reading the consent file did not return";
        }
        EXPECT_EQ(status.get(), ConsentStatus::Unknown);
        EXPECT_EQ(logLines().size(), 1u) << logText();
        EXPECT_NE(logText().find("not a regular file"), std::string::npos) << logText();
        // symlink_status() looks at the entry itself and does not open it, so checking the FIFO
        // cannot block. The type shows that the entry was renamed, not copied or made anew.
        EXPECT_EQ(std::filesystem::symlink_status(consentFile().string() + ".damaged").type(), c.type)
            << "set aside as it was";

        updated();
        restart();
        EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired)
            << "a sound file in its place";
    }
}

}  // namespace
}  // namespace platform::testing

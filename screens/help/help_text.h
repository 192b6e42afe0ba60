// The pages of the help section: one block of text, 47 characters a line and
// no line ends, and the topics that address it.
#pragma once

#include <array>
#include <string_view>

constexpr int kHelpLineWidth = 47;

// A topic's pages lie one after another in HelpText, all of the same length.
struct HelpTopic {
    int first;         // position of the topic's first character in HelpText
    int linesPerPage;  // 6 to 19
    int pages;         // 1 to 6
};

// The topics, in the order their pages stand in HelpText.
enum HelpTopicId : int {
    TopicBalanceOfPurchases,
    TopicBalanceOfAdvances,
    TopicFixedMonthlyPayments,
    TopicPercentagePayments,
    TopicSmallestPercentPayments,
    TopicAprForPurchaseAdvance,
    TopicTargetInterestMonitor,
    TopicMaximumInterestFunction,
    TopicCreditInsurance,
    TopicRecurrentCharges,
    TopicPaymentDueDate,
    TopicCalendarDate,
    TopicItemBox,
    TopicEntryBox,
    TopicMessagesBox,
    TopicUndoOption,
    TopicQueueOption,
    TopicGoOption,
    TopicDeSelectOption,
    TopicInterruptMenu,
    TopicHelp,
    TopicFileManagerIntro,
    TopicFileManagerMenu,
    TopicFileManagerGeneral,
    TopicFileManagerFileMake,
    TopicFileManagerDelete,
    TopicFileManagerEdit,
    TopicFileManagerLoad,
    TopicFileManagerQuit,
    TopicFileManagerEnter,
    TopicPrintedReportsIntro,
    TopicPrintTaskMenu,
    TopicPrintOptionName,
    TopicPrintOptionReActivate,
    TopicPrintOptionToggle,
    TopicPrintOptionQuit,
    TopicReportContent,
    TopicProgramAudience,
    TopicProgramIntent,
    TopicLettersToTheAuthor,
    HelpTopicCount
};

extern const std::string_view HelpText;
extern const std::array<HelpTopic, HelpTopicCount> HelpTopics;

// Line k (from 0) of page p (from 0) of a topic.
std::string_view HelpLine(const HelpTopic& topic, int page, int line);

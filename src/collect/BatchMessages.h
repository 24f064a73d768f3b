#pragma once
// The texts a batch run writes into its log and shows, in UTF-8; they become program text where they
// are written. A reason follows the address in full-width parentheses on the same log line.

#include <string_view>

namespace collect {

inline constexpr std::string_view kLogSucceeded = "成功：";
inline constexpr std::string_view kLogFailed = "失败：";
inline constexpr std::string_view kLogSkipped = "跳过：";
inline constexpr std::string_view kReasonOpen = "（";
inline constexpr std::string_view kReasonClose = "）";

// Why an article was not posted. The fetch's status code or numbered message follows the first.
inline constexpr std::string_view kReasonPageUnavailable = "页面无法获取：";
inline constexpr std::string_view kReasonPageEmpty = "页面是空的";
inline constexpr std::string_view kReasonNoTitle = "没有截取到标题";
inline constexpr std::string_view kReasonNoContent = "没有截取到内容";
// A page that is no article: a check the source puts up for browsers, or a shell its scripts fill.
inline constexpr std::string_view kReasonVerification = "来源网站要求验证，未发布";
inline constexpr std::string_view kReasonNeedsScripts = "页面需要运行脚本，未发布";
// A following page of an article that could not be had; its number and the fetch's reason follow.
inline constexpr std::string_view kReasonPageNumber = "第 ";
inline constexpr std::string_view kReasonPageOf = " 页：";
inline constexpr std::string_view kReasonContentRulesEmptied = "内容处理后内容为空";

// After "成功：" and the address: how many pages an article was joined from ("3 页").
inline constexpr std::string_view kPagesJoined = " 页";
inline constexpr std::string_view kNoteSeparator = "，";

// The first articles of a run all cut out nothing the same way: the rule no longer fits the site.
inline constexpr int kBrokenRuleArticles = 5;
inline constexpr std::string_view kBrokenRuleStart = "规则可能已失效：连续 5 篇";

// After "成功：" and the address: of how many images, how many still point at the source site
// ("2/5 张图片未能本地化").
inline constexpr std::string_view kImagesStayedRemote = " 张图片未能本地化";

// After "成功：" and the address of a draft whose tags were not sent.
inline constexpr std::string_view kTagsHeldBack = "草稿的标签未发送：博客的标签云会列出草稿的标签";
// A run through the API that cannot use it.
inline constexpr std::string_view kNoApiKey =
    "用 API 发布：没有为这个博客保存 API 密钥，请在“发布选项”中填写博客后台 设置 → API 中的密钥";
inline constexpr std::string_view kClassicHasNoApi = "用 API 发布：只有 emlog pro 有 REST API";

// One log line at the start of a spread run on emlog 5.x/6.x.
inline constexpr std::string_view kClassicShowsFutureDates =
    "注意：emlog 6.x 会立即显示日期在将来的文章；要让文章分时出现，请用定时器定时运行 quillmere-batch "
    "--limit N";

// Why an address was not handled again.
inline constexpr std::string_view kReasonPublishedThisRun = "本次已发布";
inline constexpr std::string_view kReasonPublishedBefore = "已发布过";
// A save whose answer never came, or a killed run's, found on the blog.
inline constexpr std::string_view kReasonSavedToBlog = "已保存到博客";
// The same article under another address; the earlier address follows.
inline constexpr std::string_view kReasonSameTitle = "已发布过同名文章：";
inline constexpr std::string_view kReasonSameContent = "已发布过相同内容：";
// The blog, asked before the post, lists an article of the title.
inline constexpr std::string_view kReasonBlogHasTitle = "博客上已有同名文章";
// An address whose source page gave nothing this many runs.
inline constexpr int kSourceFailuresBeforeSkip = 3;
inline constexpr std::string_view kReasonFailedThrice = "已失败 3 次";
// A save that could not be written down as pending first does not go out.
inline constexpr std::string_view kReasonHistoryUnwritable = "发布历史无法写入，没有发布";
// A pending row that the blog does not hold, and the check that could not be made.
inline constexpr std::string_view kHistoryNotOnBlog = "博客上没有这篇文章";
// Through the API: an article dated later than the blog's now (or than a now it has not told) is
// not listed, so its absence says nothing; the post date follows.
inline constexpr std::string_view kApiListCannotShow =
    "无法向博客确认文章是否已保存：API 的文章列表只列出发布时间已到的文章，这篇的发布时间是 ";
inline constexpr std::string_view kReasonStillPending = "；这篇文章在发布历史中仍待确认";

// After why a run did not start: the queue is as it was.
inline constexpr std::string_view kRunNotStarted = "。本次没有发布，队列中的文章留待下次。";
// How the window's run names itself to a run its lock turns away.
inline constexpr std::string_view kWindowLockHolder = "Quillmere 窗口";

// The question before a run whose history cannot be opened, read or written: the file, the reason,
// then what each button does.
inline constexpr std::string_view kHistoryDamaged = "发布历史无法使用：";
inline constexpr std::string_view kHistoryChoices =
    "\r\n\r\n重建发布历史：把这个文件移到一旁（改名为 ….damaged-日期-时间），新建一个空的发布历史，然后发布。"
    "\r\n本次不用历史：这次发布不查也不记发布历史，已发布过的文章会再发布一次。"
    "\r\n取消：这次不发布，队列中的文章留待下次。";
inline constexpr std::string_view kRebuildHistoryButton = "重建发布历史";
inline constexpr std::string_view kWithoutHistoryButton = "本次不用历史";
inline constexpr std::string_view kCancelButton = "取消";
// Log lines at the start of a run: the history rebuilt (the damaged file's new name follows), the
// user's choice to go without it, a busy history waited for.
inline constexpr std::string_view kHistoryRebuilt = "已重建发布历史，损坏的文件改名为：";
inline constexpr std::string_view kHistoryOff =
    "本次运行不使用发布历史：不记录发布历史，也不跳过已发布过的文章";
inline constexpr std::string_view kHistoryBusy = "发布历史正被另一次运行使用，等待它写完……";
// When the history stops taking rows in the middle of a run.
inline constexpr std::string_view kHistoryWriteFailed = "发布历史无法写入，本次停止：其余文章留在队列中";
// The history's word for an article the blog saved.
inline constexpr std::string_view kHistorySaved = "已保存";

// The progress text and the summary line at the end of a run.
inline constexpr std::string_view kProgressPublished = "已发布 ";
inline constexpr std::string_view kProgressFailed = "，失败 ";
inline constexpr std::string_view kProgressSkipped = "，跳过 ";
inline constexpr std::string_view kSummaryStart = "本次完成：成功 ";
inline constexpr std::string_view kStoppedSummaryStart = "已停止：成功 ";
inline constexpr std::string_view kSummaryUnhandled = "，未处理 ";
inline constexpr std::string_view kSummaryElapsed = "，用时 ";
inline constexpr std::string_view kHours = "小时";
inline constexpr std::string_view kMinutes = "分";
inline constexpr std::string_view kSeconds = "秒";

// A list address whose page range cannot be fetched, and the list pages that failed.
inline constexpr std::string_view kTooManyPagesStart = "列表页范围共有 ";
inline constexpr std::string_view kTooManyPagesEnd = " 页，超过了 1000 页的上限，没有获取。";
inline constexpr std::string_view kPageStepZero = "列表页范围的步长不能为 0，没有获取。";
inline constexpr std::string_view kListPagesFailed = "以下列表页无法获取，其余的列表页已获取：";
// A list page that failed, followed by the fetch's problem (or, for a range, by every page's line).
inline constexpr std::string_view kListUnreachable = "列表页无法访问：";

// 按钮1 pressed while a login is under way.
inline constexpr std::string_view kLoginUnderWay = "正在登录，请等登录结束后再发布";

// 按钮1 pressed with no ticked row and nothing in the queue.
inline constexpr std::string_view kNothingToPublish = "没有勾选要发布的文章";

}  // namespace collect

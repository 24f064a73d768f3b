#pragma once
// Pages that are no article, told apart so that they are not posted as one: a check the source site
// puts up for browsers ("Just a moment…", 安全验证), and an empty shell that its scripts would fill.
// Posting either gives a blank or a nonsense article on the public blog, logged as a success.

#include <string>
#include <string_view>

#include "collect/FetchStatus.h"

namespace collect {

// For a page answered whole with a 403, 429 or 503 status: the verification reason when the page is
// such a check; empty otherwise (the status is then the reason, as for any failed fetch).
std::string ChallengeRefusal(const FetchStatus& status, std::string_view page);

// For the cut content of a page (or the whole page when nothing was cut): the verification or the
// script reason, in program text; empty when it reads as an article. The well-known texts of those
// pages only count where there is little visible text besides, since real articles mention them too.
std::string ShellRefusal(std::string_view html);

}  // namespace collect

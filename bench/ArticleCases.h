#pragma once

namespace vx::bench {

// The article rules' cases, on a program folder of their own with the client open.
void registerArticleCases();
// Builds that folder and its articles.
void prepareArticleData();

}  // namespace vx::bench

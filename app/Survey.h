#pragma once

// In a beta run, opens the survey page: key "url" of section "Survey" in "config/survey.ini". Without
// that file or a web address there it opens nothing and logs a WARNING; it never throws.
void openSurveyIfBeta(bool beta);

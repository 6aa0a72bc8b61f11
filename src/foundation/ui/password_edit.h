#pragma once

class QLineEdit;

namespace kalmira {

// Makes the field a password field that shows each typed character as "*",
// whatever the platform's own password character.
void setStarredPassword(QLineEdit *edit);

} // namespace kalmira

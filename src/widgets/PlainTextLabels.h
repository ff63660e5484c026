#pragma once
// Labels show their text as written. A QLabel left to detect rich text would draw a
// stored name such as "<h1 style='color:red'>PAID</h1>" as markup; a label that means
// markup says so with setTextFormat(Qt::RichText) before it is shown.
void ShowLabelsAsPlainText();

#!/bin/sh
# Writes topics.qrc from the topic files beside it.
cd "$(dirname "$0")" || exit 1
{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '<qresource prefix="/help">'
    find main trade screens -name '*.txt' | LC_ALL=C sort | sed 's|.*|    <file>&</file>|'
    echo '</qresource>'
    echo '</RCC>'
} > topics.qrc

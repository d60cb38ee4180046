<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Narrative</name>
    <message numerus="yes">
        <source>For %1 only frequency data were recorded for %2. Results indicated that the behavior occurred %n times during the (%3) for a rate of %4/minute.</source>
        <translation>
            <numerusform>For %1 only frequency data were recorded for %2. Results indicated that the behavior occurred %n times during the (%3) for a rate of %4/minute.</numerusform>
            <numerusform>For %1 only frequency data were recorded for %2. Results indicated that the behavior occurred %n times during the (%3) for a rate of %4/minute.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 occurred %n times (%2/minute)</source>
        <translation>
            <numerusform>%1 occurred %n times (%2/minute)</numerusform>
            <numerusform>%1 occurred %n times (%2/minute)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>fennick::OverTimeScreenState</name>
    <message numerus="yes">
        <source>%n observation(s), by session start.</source>
        <translation>
            <numerusform>%n observation, by session start.</numerusform>
            <numerusform>%n observations, by session start.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
</TS>

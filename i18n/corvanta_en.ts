<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FamilySummary</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lasted %n minutes.</source>
        <translation>
            <numerusform>It lasted %n minute.</numerusform>
            <numerusform>It lasted %n minutes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lasted about %n minutes.</source>
        <translation>
            <numerusform>It lasted about %n minute.</numerusform>
            <numerusform>It lasted about %n minutes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n times</source>
        <translation>
            <numerusform>%1, once</numerusform>
            <numerusform>%1, %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>We did not see it in any of the %n short time blocks we watched.</source>
        <translation>
            <numerusform>We did not see it in the one short time block we watched.</numerusform>
            <numerusform>We did not see it in any of the %n short time blocks we watched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>We saw it in all %n short time blocks we watched.</source>
        <translation>
            <numerusform>We saw it in the one short time block we watched.</numerusform>
            <numerusform>We saw it in all %n short time blocks we watched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>We counted it %n times.</source>
        <translation>
            <numerusform>We counted it once.</numerusform>
            <numerusform>We counted it %n times.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>That is about %n times an hour.</source>
        <translation>
            <numerusform>That is about once an hour.</numerusform>
            <numerusform>That is about %n times an hour.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>We split the observation into short time blocks of %n seconds each.</source>
        <translation>
            <numerusform>We split the observation into short time blocks of %n second each.</numerusform>
            <numerusform>We split the observation into short time blocks of %n seconds each.</numerusform>
        </translation>
    </message>
</context>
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

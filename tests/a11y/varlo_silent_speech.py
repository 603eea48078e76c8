# A speech server for Orca that makes no sound: Orca logs every utterance ("SPEECH OUTPUT" lines of its
# debug file) before it hands it to the server, so the transcript holds all a listener would hear. Read
# all hands its utterances to the server instead; they are logged here the same way and reported spoken,
# so Orca goes on to the next as it would with a voice.
from orca import debug
from orca import speechserver

# Orca opens its debug file block-buffered; the test waits on each utterance as it is said, so the file is
# written line by line. Its finest levels (every event's details) slow Orca and say nothing of speech.
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)
    debug.debugLevel = max(debug.debugLevel, debug.LEVEL_INFO)


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._active = None

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        pass

    def speakKeyEvent(self, event, acss=None):
        pass

    def speak(self, text=None, acss=None, interrupt=True):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            debug.println(debug.LEVEL_INFO, "SPEECH OUTPUT: '" + context.utterance + "'", True)
            progressCallback(context, speechserver.SayAllContext.PROGRESS)
            progressCallback(context, speechserver.SayAllContext.COMPLETED)

    def increaseSpeechRate(self, step=5):
        pass

    def decreaseSpeechRate(self, step=5):
        pass

    def increaseSpeechPitch(self, step=0.5):
        pass

    def decreaseSpeechPitch(self, step=0.5):
        pass

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass

-- Ardour's headless session tool inserts the VST 2.4 plug-in by its name on
-- a stereo track: it finds the module only in a folder of its own Linux VST
-- search path.

dofile(os.getenv("QOR_ARDOUR_LIB"))

Qor.start_dummy("Silence")
local session = Qor.create_session("finds")
local track = Qor.add_stereo_track(session, "Kestrin")
local ok, err = pcall(Qor.Kestrin.add_to, session, track, ARDOUR.PluginType.LXVST)
Qor.check(ok, "Ardour finds the VST 2.4 plug-in" .. (ok and "" or (": " .. tostring(err))))
track = nil
Qor.close_session()
Qor.finish()
